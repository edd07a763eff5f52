/*
 * Shapes a paragraph once, run by run, then answers the width of a byte range by subtracting two
 * running totals of glyph advances. The constructor fills those totals and a per-byte record of
 * where a cut is safe; queries only read them. A range with an unsafe cut, or one that splits into
 * other runs when resolved alone, is measured from its own text instead.
 */
#include "shaping/paragraph_widths.h"

#include <algorithm>

#include "shaping/line_shaping.h"
#include "shaping/shaper.h"

namespace varqel::shaping {

ParagraphWidths::ParagraphWidths(const LoadedFont& font, std::string_view paragraph, float scale)
    : font_(font),
      paragraph_(paragraph),
      scale_(scale),
      runs_(split_direction_runs(paragraph).visual),
      advance_before_(paragraph.size() + 1, 0),
      boundary_(paragraph.size() + 1, Boundary::inside_cluster) {
  // The runs come in visual order; the binary searches by offset below need them in logical order.
  std::sort(runs_.begin(), runs_.end(), [](const DirectionRun& a, const DirectionRun& b) { return a.start < b.start; });
  std::vector<std::int64_t> advance_at(paragraph.size() + 1, 0);
  for (const DirectionRun& run : runs_) {
    const ShapedRun shaped =
        shape_run(font, paragraph, {run.start, run.end, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR,
                                    run.script != HB_SCRIPT_INVALID ? std::optional(run.script) : std::nullopt});
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      advance_at[glyph.cluster] += glyph.x_advance;
      Boundary& boundary = boundary_[glyph.cluster];
      // One unsafe glyph makes its whole cluster unsafe, and a later safe glyph of that cluster
      // cannot undo it.
      if (glyph.unsafe_to_break) boundary = Boundary::unsafe;
      else if (boundary == Boundary::inside_cluster) boundary = Boundary::safe;
    }
  }
  // With advances of 500 at cluster 0 and 300 at cluster 2 in three bytes, the totals are 0, 500,
  // 500, 800, so bytes 2 to 3 measure 300.
  for (std::size_t at = 0; at < paragraph.size(); ++at) advance_before_[at + 1] = advance_before_[at] + advance_at[at];
}

// The part, bidi-resolved as a line of its own, must give the paragraph's runs cut to it.
bool ParagraphWidths::same_runs_as_paragraph(std::size_t start, std::size_t end) const {
  std::vector<DirectionRun> own = split_direction_runs(paragraph_.substr(start, end - start)).visual;
  std::sort(own.begin(), own.end(), [](const DirectionRun& a, const DirectionRun& b) { return a.start < b.start; });
  // The first run ending after start is the one that holds it.
  auto run = std::upper_bound(runs_.begin(), runs_.end(), start,
                              [](std::size_t at, const DirectionRun& r) { return at < r.end; });
  for (const DirectionRun& piece : own) {
    if (run == runs_.end()) return false;
    const std::size_t expected_start = std::max(run->start, start);
    const std::size_t expected_end = std::min(run->end, end);
    if (piece.start + start != expected_start || piece.end + start != expected_end || piece.rtl != run->rtl ||
        piece.script != run->script)
      return false;
    ++run;
  }
  return true;
}

// A cut inside a run needs a cluster that starts there and that HarfBuzz marks safe; at a
// run's edge the paragraph's run was shaped from there anyway.
bool ParagraphWidths::safe_cut(std::size_t at) const {
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), at,
                                    [](std::size_t offset, const DirectionRun& r) { return offset < r.end; });
  // No run ends after the paragraph's last offset, so a cut there is accepted without reading
  // boundary_.
  if (run == runs_.end() || at <= run->start) return true;
  return boundary_[at] == Boundary::safe;
}

float ParagraphWidths::operator()(std::size_t start, std::size_t end) const {
  if (start == end) return 0.0f;
  // The cheap lookups go first, since comparing runs resolves the part's text again.
  if (safe_cut(start) && safe_cut(end) && same_runs_as_paragraph(start, end))
    return units_to_pixels(advance_before_[end] - advance_before_[start], scale_);
  return measure_text_width(font_, paragraph_.substr(start, end - start), scale_);
}

}  // namespace varqel::shaping
