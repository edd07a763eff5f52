// Strings the page hands to the toolkit (titles, messages, button labels) kept to lengths
// a person can read: the X server refuses a title of some megabytes and the toolkit then
// ends the program, and laying out a message of megabytes holds the window for seconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varqel::framework {

inline constexpr std::size_t kMaxTitleCharacters = 1000;
inline constexpr std::size_t kMaxMessageCharacters = 4000;
inline constexpr std::size_t kMaxLabelCharacters = 200;

// The text cut to its first `max_characters` characters with "…" after it, when longer.
std::string shown_text(std::string_view text, std::size_t max_characters);

}  // namespace varqel::framework
