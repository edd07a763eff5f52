// UTF-8 helpers for text that comes from files and from the page.
#pragma once

#include <cstddef>
#include <string_view>

namespace varqel::app {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF); NUL bytes are allowed.
bool is_valid_utf8(std::string_view bytes);

// The first `count` Unicode scalar values of well-formed UTF-8 text (all of it when shorter).
std::string_view first_scalars(std::string_view text, std::size_t count);

}  // namespace varqel::app
