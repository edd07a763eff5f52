// Unicode White_Space: the characters that separate words and that trimming removes.
#pragma once

#include <string_view>

namespace varqel::text {

// U+0009–U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000.
bool is_white_space(char32_t c);

// The UTF-8 text without white space at either end; malformed bytes count as text.
std::string_view trim_white_space(std::string_view text);

}  // namespace varqel::text
