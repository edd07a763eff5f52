// Fonts read from their bytes once and kept for later calls: a book lays out hundreds of
// frames in the same font, and checking and loading it each time cost more than shaping.
#pragma once

#include <memory>
#include <span>

#include "fonts/big_endian.h"
#include "shaping/loaded_font.h"

namespace varqel::shaping {

// The font of these bytes with these stand-ins added (none: the font alone), loaded on first
// use and then kept, keyed by the content of every font involved; a font with other bytes is
// another entry. Null when the bytes are not a readable font. Safe from any thread.
std::shared_ptr<const LoadedFont> cached_font(fonts::Bytes bytes, std::span<const fonts::Bytes> stand_ins = {});

}  // namespace varqel::shaping
