// Driving HarfBuzz: one run of text in, glyphs in font units out.
#pragma once

#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shaping/loaded_font.h"

namespace varqel::shaping {

// One output glyph in font units; clusters are UTF-8 byte offsets into the whole text.
struct ShapedGlyph {
  std::uint32_t glyph_id;
  std::uint32_t cluster;
  std::int32_t x_advance;
  std::int32_t y_advance;
  std::int32_t x_offset;
  std::int32_t y_offset;
  bool unsafe_to_break;  // breaking the text before this glyph's cluster changes the result
  std::uint8_t font = 0;  // which font drew it: 0 the font itself, else its stand-in (LoadedFont::font_at)
};

// Which part of the text to shape, and what is known about it. Unknown direction and
// script are guessed by HarfBuzz from the part's first character that has a script.
struct RunRequest {
  std::size_t start;
  std::size_t end;
  std::optional<hb_direction_t> direction;
  std::optional<hb_script_t> script;
};

struct ShapedRun {
  hb_direction_t direction;
  std::vector<ShapedGlyph> glyphs;  // visual order, left to right
};

// Shapes text[start, end); the rest of the text is context for joining. The language is
// fixed so that the result does not depend on the process locale. Characters the font has
// no glyph for are shaped in the first of its stand-ins that has one.
ShapedRun shape_run(const LoadedFont& font, std::string_view text, const RunRequest& run);

}  // namespace varqel::shaping
