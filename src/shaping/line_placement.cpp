/*
 * Turns one span of a paragraph into positioned glyphs. lay_out_line drops blank spans, has the
 * text shaped as it stands or stretched with tatweels, and then converts the shaped font units
 * into pixel positions from an aligned start. All measuring and shaping goes through the
 * ParagraphLines callbacks, so the placing code does not depend on how they work; reshaping_lines
 * supplies callbacks that shape each range from scratch.
 */
#include "shaping/line_placement.h"

#include <algorithm>

#include "text/utf8.h"
#include "text/white_space.h"

namespace varqel::shaping {
namespace {

// White space only (malformed bytes count as text): the walk ends at the first character
// that is not, most often the line's first.
bool is_blank(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = text::decode_utf8(text, at);
    if (!decoded || !text::is_white_space(decoded->value)) return false;
    at += decoded->length;
  }
  // An empty text also ends here, so an empty span counts as blank.
  return true;
}

float start_x(const LayoutContext& context, float width, bool rtl) {
  const float right = std::max(context.frame_width - context.pad - width, context.pad);
  if (context.align == "right") return right;
  if (context.align == "center")
    return std::max((context.frame_width - 2 * context.pad - width) / 2 + context.pad, context.pad);
  if (context.align == "left") return context.pad;
  return rtl ? right : context.pad;
}

ShapedLine shaped_for_placing(const LayoutContext& context, std::string_view text, const LineSpan& span,
                              const ParagraphLines& lines) {
  // Without a real tatweel glyph there is nothing to stretch with, and a paragraph's last line has
  // justify false; both keep their natural width.
  if (!span.justify || context.align != "justify" || !context.has_tatweel) return lines.shape(span.start, span.end);
  const float available = context.frame_width - 2 * context.pad;
  const KashidaTrials trials = lines.kashida_trials(span.start, span.end);
  const std::string stretched = stretch_with_kashida(text, available, lines.width(span.start, span.end), trials.width);
  // Tatweels only ever lengthen the text, so an unchanged length means none went in.
  if (stretched.size() == text.size()) return lines.shape(span.start, span.end);
  return trials.shape(stretched);
}

LayoutLine place(const LayoutContext& context, const ShapedLine& shaped, float baseline_y) {
  LayoutLine line{{}, units_to_pixels(shaped.advance, context.scale), baseline_y};
  const float x = start_x(context, line.width, shaped.rtl);
  line.glyphs.reserve(shaped.glyphs.size());
  // The pen is summed in whole font units and converted afresh for each glyph, so float rounding
  // does not build up along the line.
  std::int64_t pen_units = 0;
  for (const ShapedGlyph& glyph : shaped.glyphs) {
    const float x_offset = units_to_pixels(glyph.x_offset, context.scale);
    const float y_offset = units_to_pixels(glyph.y_offset, context.scale);
    const float pen_x = x + units_to_pixels(pen_units, context.scale) + x_offset;
    // A glyph no font has (id 0 once stand-ins are tried) is left undrawn.
    const bool drawn = glyph.glyph_id != 0 || !context.font.has_stand_ins();
    std::int32_t outline = -1;
    if (drawn && context.outline_table)
      outline = context.outline_table->index_of(context.font, glyph.font, glyph.glyph_id, context.scale);
    line.glyphs.push_back(
        {glyph.glyph_id, glyph.cluster, pen_x, baseline_y, x_offset, y_offset, glyph.font, drawn, outline});
    // Offsets shift only their own glyph and stay out of the pen. An undrawn glyph still advances
    // it, which keeps the glyphs in step with the line width computed from the full advance.
    pen_units += glyph.x_advance;
  }
  return line;
}

}  // namespace

// The callbacks hold the font by reference and the paragraph as a view, so both must outlive the
// returned object.
ParagraphLines reshaping_lines(const LoadedFont& font, std::string_view paragraph, float scale) {
  return {[&font, paragraph, scale](std::size_t start, std::size_t end) {
            return measure_text_width(font, paragraph.substr(start, end - start), scale);
          },
          [&font, paragraph](std::size_t start, std::size_t end) {
            return shape_line(font, paragraph.substr(start, end - start));
          },
          [&font, scale](std::size_t, std::size_t) -> KashidaTrials {
            return {[&font, scale](std::string_view trial) { return measure_text_width(font, trial, scale); },
                    [&font](std::string_view stretched) { return shape_line(font, stretched); }};
          }};
}

std::optional<LayoutLine> lay_out_line(const LayoutContext& context, std::string_view paragraph, const LineSpan& span,
                                       float baseline_y, const ParagraphLines& lines) {
  const std::string_view text = paragraph.substr(span.start, span.end - span.start);
  if (is_blank(text)) return std::nullopt;
  return place(context, shaped_for_placing(context, text, span, lines), baseline_y);
}

}  // namespace varqel::shaping
