// The characters that InPage's record form stores as the byte 0x04 followed by a code byte.
#pragma once

#include <cstdint>

namespace varqel::inpage {

// The character that the code byte after 0x04 stands for.
char32_t inpage_character(std::uint8_t code) noexcept;

}  // namespace varqel::inpage
