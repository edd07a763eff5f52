// A glyph's outline as SVG path text in frame pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shaping/loaded_font.h"

namespace varqel::shaping {

struct OutlinePlacement {
  float origin_x;  // frame pixels
  float origin_y;  // frame pixels, y growing downwards
  float scale;     // pixels per font unit
};

// The glyph's outline as HarfBuzz draws it in this font.
GlyphOutline draw_outline(hb_font_t* font, std::uint32_t glyph_id);

// Absolute M/L/Q/C/Z commands with two decimals each; empty for a glyph with no outline.
std::string glyph_path(const LoadedFont& font, std::uint32_t glyph_id, const OutlinePlacement& placement);

// The same added at the end of `out`, which an answer's thousands of paths are written into
// without a string of their own each.
void append_glyph_path(std::string& out, const LoadedFont& font, std::uint32_t glyph_id,
                       const OutlinePlacement& placement);

// The distinct outlines of one answer, each written once at the origin (0, 0), for callers that
// draw a glyph once and place it wherever it occurs: a page of Nastaliq repeats a few hundred
// outlines over a thousand times.
class OutlineTable {
 public:
  OutlineTable() = default;
  // `held[id]`: the caller already holds the outline of glyph `id` of the layout's own font
  // (index 0) at this size. Such an outline keeps its place in the table, with no text.
  explicit OutlineTable(std::vector<bool> held) : held_(std::move(held)) {}

  // The outline's place in the table, added on first use; -1 for a glyph with no outline.
  std::int32_t index_of(const LoadedFont& font, std::uint8_t font_index, std::uint32_t glyph_id, float scale);
  // Null at the places of outlines the caller holds.
  std::vector<std::shared_ptr<const std::string>> take_texts() && { return std::move(texts_); }

 private:
  static constexpr std::int32_t kNotMet = -2;
  std::vector<bool> held_;
  // By font index, then glyph id: the place, -1 for no outline, kNotMet before the glyph is met.
  std::vector<std::vector<std::int32_t>> places_;
  std::vector<std::shared_ptr<const std::string>> texts_;  // the font's own, kept between calls
};

}  // namespace varqel::shaping
