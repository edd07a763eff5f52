// A line of text shaped run by run in visual order, and its width.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shaping/direction_runs.h"
#include "shaping/loaded_font.h"
#include "shaping/shaper.h"

namespace varqel::shaping {

struct ShapedLine {
  bool rtl = false;                 // the line's own direction
  std::vector<ShapedGlyph> glyphs;  // all runs, visual order, clusters are offsets into the line
  std::int64_t advance = 0;         // sum of x advances, font units
};

// How one direction run is shaped: its own direction, and its script when it has one.
RunRequest request_for(const DirectionRun& run);

// Splits the line into direction runs and shapes each run in its own direction.
ShapedLine shape_line(const LoadedFont& font, std::string_view line);

// Font units to pixels. Advances are summed exactly in font units first, so a width does
// not depend on the order in which glyphs were added up.
inline float units_to_pixels(std::int64_t units, float scale) { return static_cast<float>(units) * scale; }

// The width in pixels of the text shaped as a line (0 for an empty text).
float measure_text_width(const LoadedFont& font, std::string_view text, float scale);

}  // namespace varqel::shaping
