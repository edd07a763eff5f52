// Placing one line of a layout: kashida justification, alignment, glyph positions and outlines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shaping/kashida.h"
#include "shaping/loaded_font.h"

namespace varqel::shaping {

struct LayoutGlyph {
  std::uint32_t glyph_id;
  std::uint32_t cluster;  // byte offset into the line's text as placed (tatweels included)
  float pen_x;
  float pen_y;
  float x_offset;
  float y_offset;
  std::string path;
};

struct LayoutLine {
  std::vector<LayoutGlyph> glyphs;  // visual order, left to right
  float width;
  float baseline_y;
};

struct LayoutContext {
  float frame_width;
  float pad;
  std::string align;
  const LoadedFont& font;
  float scale;
  bool has_tatweel;           // the font maps U+0640 to a real glyph
  WidthMeasure measure_line;  // the width of a text shaped as a line
};

// Nothing for an empty line or one of white space only.
std::optional<LayoutLine> lay_out_line(const LayoutContext& context, std::string_view text, bool justify,
                                       float baseline_y);

}  // namespace varqel::shaping
