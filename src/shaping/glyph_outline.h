// A glyph's outline as SVG path text in frame pixels.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace varqel::shaping
