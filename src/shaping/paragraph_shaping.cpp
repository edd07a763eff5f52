#include "shaping/paragraph_shaping.h"

#include <algorithm>

#include "shaping/shaper.h"

namespace varqel::shaping {
namespace {

bool starts_before(const DirectionRun& a, const DirectionRun& b) { return a.start < b.start; }

RunRequest request_for(const DirectionRun& run) {
  RunRequest request{run.start, run.end, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR, std::nullopt};
  if (run.script != HB_SCRIPT_INVALID) request.script = run.script;
  return request;
}

}  // namespace

ParagraphShaping::ParagraphShaping(const LoadedFont& font, std::string_view paragraph, float scale)
    : font_(font),
      paragraph_(paragraph),
      scale_(scale),
      advance_before_(paragraph.size() + 1, 0),
      boundary_(paragraph.size() + 1, Boundary::inside_cluster) {
  std::vector<DirectionRun> ranges = split_direction_runs(paragraph).visual;
  std::sort(ranges.begin(), ranges.end(), starts_before);
  std::vector<std::int64_t> advance_at(paragraph.size() + 1, 0);
  for (const DirectionRun& range : ranges) {
    Run run{range, shape_run(font, paragraph, request_for(range)).glyphs};
    for (const ShapedGlyph& glyph : run.glyphs) {
      advance_at[glyph.cluster] += glyph.x_advance;
      Boundary& boundary = boundary_[glyph.cluster];
      if (glyph.unsafe_to_break) boundary = Boundary::unsafe;
      else if (boundary == Boundary::inside_cluster) boundary = Boundary::safe;
    }
    runs_.push_back(std::move(run));
  }
  for (std::size_t at = 0; at < paragraph.size(); ++at) advance_before_[at + 1] = advance_before_[at] + advance_at[at];
}

std::vector<ParagraphShaping::Run>::const_iterator ParagraphShaping::run_at(std::size_t at) const {
  return std::upper_bound(runs_.begin(), runs_.end(), at,
                          [](std::size_t offset, const Run& run) { return offset < run.range.end; });
}

// A cut inside a run needs a cluster that starts there and that HarfBuzz marks safe; at a
// run's edge the paragraph's run was shaped from there anyway.
bool ParagraphShaping::safe_cut(std::size_t at) const {
  const auto run = run_at(at);
  if (run == runs_.end() || at <= run->range.start) return true;
  return boundary_[at] == Boundary::safe;
}

bool ParagraphShaping::cut_safely(std::size_t start, std::size_t end) const { return safe_cut(start) && safe_cut(end); }

// The part, bidi-resolved as a line of its own, must give the paragraph's runs cut to it.
bool ParagraphShaping::same_runs(std::size_t start, std::size_t end, const DirectionRuns& own) const {
  std::vector<DirectionRun> pieces = own.visual;
  std::sort(pieces.begin(), pieces.end(), starts_before);
  auto run = run_at(start);
  for (const DirectionRun& piece : pieces) {
    if (run == runs_.end()) return false;
    const DirectionRun& range = run->range;
    if (piece.start + start != std::max(range.start, start) || piece.end + start != std::min(range.end, end) ||
        piece.rtl != range.rtl || piece.script != range.script)
      return false;
    ++run;
  }
  return true;
}

float ParagraphShaping::width(std::size_t start, std::size_t end) const {
  if (start == end) return 0.0f;
  const std::string_view part = paragraph_.substr(start, end - start);
  if (cut_safely(start, end) && same_runs(start, end, split_direction_runs(part)))
    return units_to_pixels(advance_before_[end] - advance_before_[start], scale_);
  return measure_text_width(font_, part, scale_);
}

ShapedLine ParagraphShaping::line(std::size_t start, std::size_t end) const {
  const std::string_view part = paragraph_.substr(start, end - start);
  if (!cut_safely(start, end)) return shape_line(font_, part);
  const DirectionRuns own = split_direction_runs(part);
  if (!same_runs(start, end, own)) return shape_line(font_, part);
  ShapedLine line;
  line.rtl = own.rtl;
  for (const DirectionRun& piece : own.visual) {
    const std::size_t from = piece.start + start;
    const std::size_t to = piece.end + start;
    for (const ShapedGlyph& glyph : run_at(from)->glyphs) {
      if (glyph.cluster < from || glyph.cluster >= to) continue;
      ShapedGlyph moved = glyph;
      moved.cluster -= static_cast<std::uint32_t>(start);
      line.advance += moved.x_advance;
      line.glyphs.push_back(moved);
    }
  }
  return line;
}

}  // namespace varqel::shaping
