// Placing one line of a layout: kashida justification, alignment, glyph positions and outlines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shaping/glyph_outline.h"
#include "shaping/kashida.h"
#include "shaping/line_breaking.h"
#include "shaping/line_shaping.h"
#include "shaping/loaded_font.h"

namespace varqel::shaping {

struct LayoutGlyph {
  std::uint32_t glyph_id;
  std::uint32_t cluster;  // byte offset into the line's text as placed (tatweels included)
  float pen_x;
  float pen_y;
  float x_offset;
  float y_offset;
  std::uint8_t font = 0;  // 0 the request's font, else the stand-in that drew it
  // False for a character that no font has: no missing-glyph box is drawn. The path of a
  // drawn glyph is written with the answer, from its font's outline at (pen_x, pen_y - y_offset).
  bool drawn = true;
  std::int32_t outline = -1;  // with an outline table: the glyph's place in it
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
  bool has_tatweel;  // the font maps U+0640 to a real glyph
  OutlineTable* outline_table = nullptr;  // when set, glyphs refer to it instead of carrying a path
};

// How the lines of one paragraph are measured and shaped, given as byte ranges of it; the
// answers are those of measure_text_width and shape_line for the range as a text alone.
struct ParagraphLines {
  std::function<float(std::size_t start, std::size_t end)> width;
  std::function<ShapedLine(std::size_t start, std::size_t end)> shape;
  // The line's kashida trials: their widths as measure_text_width gives them, and the one
  // chosen shaped as shape_line shapes it.
  std::function<KashidaTrials(std::size_t start, std::size_t end)> kashida_trials;
};

// Shapes every range anew.
ParagraphLines reshaping_lines(const LoadedFont& font, std::string_view paragraph, float scale);

// The line paragraph[span]: stretched with tatweels when it is justified, then placed.
// Nothing for an empty line or one of white space only.
std::optional<LayoutLine> lay_out_line(const LayoutContext& context, std::string_view paragraph, const LineSpan& span,
                                       float baseline_y, const ParagraphLines& lines);

}  // namespace varqel::shaping
