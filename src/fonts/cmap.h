// Character-map lookup that walks the cmap subtables in the order the font stores them.
#pragma once

#include <cstdint>
#include <optional>

#include "fonts/sfnt_font.h"

namespace varqel::fonts {

// The glyph of the first Unicode subtable that maps the character (platform 0; platform 3
// encoding 1; platform 3 encoding 10 in format 12 or 13). Formats 0, 2, 4, 6, 10, 12 and
// 13 are read, others passed over. Nothing when no subtable maps it; a subtable may map a
// character to glyph 0, which callers treat as missing where it matters.
std::optional<std::uint32_t> glyph_for_char(const SfntFont& font, char32_t character);

}  // namespace varqel::fonts
