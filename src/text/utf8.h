// UTF-8 text from files, paths and the page, read and written one Unicode scalar value at a
// time with byte offsets kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::text {

struct DecodedChar {
  char32_t value;
  std::size_t length;  // bytes taken from the text
};

// The character at `offset`; nothing when the bytes there are not well-formed UTF-8
// (overlong forms, surrogates, values past U+10FFFF, cut-off sequences).
std::optional<DecodedChar> decode_utf8(std::string_view text, std::size_t offset);

// The character at `offset`. A malformed sequence reads as U+FFFD over its longest start
// that could begin a well-formed one, at least one byte, so a walk always moves forward and
// each malformed part stands for one U+FFFD.
DecodedChar decode_utf8_at(std::string_view text, std::size_t offset);

// True when the bytes are well-formed UTF-8; NUL bytes are allowed.
bool is_valid_utf8(std::string_view bytes);

// The first `count` Unicode scalar values of well-formed UTF-8 text (all of it when shorter).
std::string_view first_scalars(std::string_view text, std::size_t count);

void append_utf8(std::string& out, char32_t character);

// The bytes as well-formed UTF-8: each malformed part (as `decode_utf8_at` reads it) becomes
// one U+FFFD.
std::string replace_malformed_utf8(std::string_view bytes);

}  // namespace varqel::text
