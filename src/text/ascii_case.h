// Comparing ASCII letters without regard to case, as URL schemes and settings keys are.
#pragma once

#include <cstddef>
#include <string_view>

namespace varqel::text {

// True when `text` begins with `lowercase_prefix`, ASCII capitals in `text` counting as their
// small letters.
inline bool starts_with_ascii_ignoring_case(std::string_view text, std::string_view lowercase_prefix) {
  if (text.size() < lowercase_prefix.size()) return false;
  for (std::size_t i = 0; i < lowercase_prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowercase_prefix[i]) return false;
  }
  return true;
}

}  // namespace varqel::text
