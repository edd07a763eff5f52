/*
 * Checks the size and the text, shapes the whole text as one run and writes the glyphs out as
 * JSON. Both limits are tested before the font is looked up, so a refused request costs neither
 * font work nor shaping. Advances stay in font units until they are written, where the scale for
 * the requested size turns them into pixels.
 */
#include "shaping/shape_text.h"

#include "shaping/font_cache.h"
#include "shaping/line_shaping.h"
#include "shaping/number_text.h"
#include "shaping/request_limits.h"
#include "shaping/shaper.h"

namespace varqel::shaping {

framework::InvokeAnswer shape_text(const std::string& text, const std::vector<std::uint8_t>& font_bytes,
                                   float font_size) {
  auto refusal = refuse_number("shape_text", "fontSize", font_size, kMaxFontSize);
  // When both arguments are out of bounds, the font size's sentence is the one answered.
  if (!refusal) refusal = refuse_long_text(text, "shape");
  if (refusal) return framework::InvokeAnswer::error(std::move(*refusal));
  const auto font = cached_font(font_bytes);
  if (!font) return framework::InvokeAnswer::error(std::string(kFontParseError));
  const float scale = font->scale_for(font_size);
  const ShapedRun run = shape_run(*font, text, {0, text.size(), std::nullopt, std::nullopt});

  std::string out = "{\"glyphs\":[";
  // Summed in 64-bit font units and scaled once, so rounding of the single glyphs does not pile up
  // in the total.
  std::int64_t total = 0;
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    const ShapedGlyph& glyph = run.glyphs[i];
    if (i > 0) out += ',';
    out += "{\"glyph_id\":";
    append_json_number(out, glyph.glyph_id);
    // Glyphs come in visual order, so in right-to-left text the clusters run downward.
    append_json_member(out, "cluster", glyph.cluster);
    append_json_member(out, "x_advance", units_to_pixels(glyph.x_advance, scale));
    append_json_member(out, "y_advance", units_to_pixels(glyph.y_advance, scale));
    append_json_member(out, "x_offset", units_to_pixels(glyph.x_offset, scale));
    append_json_member(out, "y_offset", units_to_pixels(glyph.y_offset, scale));
    out += '}';
    total += glyph.x_advance;
  }
  out += "],\"total_advance\":";
  append_json_number(out, units_to_pixels(total, scale));
  out += ",\"rtl\":";
  out += run.direction == HB_DIRECTION_RTL ? "true" : "false";
  out += '}';
  return framework::InvokeAnswer::json(std::move(out));
}

}  // namespace varqel::shaping
