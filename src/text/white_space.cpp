/*
 * Tells Unicode white space from other characters, and trims UTF-8 text in one forward walk that
 * remembers the first and last characters worth keeping.
 */
#include "text/white_space.h"

#include "text/utf8.h"

namespace varqel::text {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  // A start equal to the text's size means nothing kept yet; text of white space alone leaves it
  // so and gives an empty view.
  std::size_t start = text.size(), end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = decode_utf8(text, at);
    const std::size_t length = decoded ? decoded->length : 1;
    if (!decoded || !is_white_space(decoded->value)) {
      if (start == text.size()) start = at;
      end = at + length;
    }
    at += length;
  }
  return start < end ? text.substr(start, end - start) : std::string_view{};
}

}  // namespace varqel::text
