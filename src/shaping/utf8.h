// Walking UTF-8 text one Unicode scalar value at a time, keeping byte offsets.
#pragma once

#include <cstddef>
#include <string_view>

namespace varqel::shaping {

struct DecodedChar {
  char32_t value;
  std::size_t length;  // bytes taken from the text
};

// The character at `offset`. A malformed sequence reads as U+FFFD over one byte, so a
// walk always moves forward.
DecodedChar decode_utf8_at(std::string_view text, std::size_t offset);

void append_utf8(std::string& out, char32_t character);

}  // namespace varqel::shaping
