// Strings the page hands to the toolkit (titles, messages, button labels) kept to lengths
// a person can read: the X server refuses a title of some megabytes and the toolkit then
// ends the program, and laying out a message of megabytes holds the window for seconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varqel::framework {

inline constexpr std::size_t kMaxTitleCharacters = 1000;
inline constexpr std::size_t kMaxMessageCharacters = 1000;
inline constexpr std::size_t kMaxLabelCharacters = 200;

// The most the arguments of a window or dialog command may hold: far more than anything
// shown needs, and reading a body of megabytes would hold the main thread for seconds.
inline constexpr std::size_t kMaxShownArgumentBytes = 1024 * 1024;

// Refuses the call when its arguments are larger than `max_bytes`, before they are read.
void refuse_oversized_arguments(std::string_view command, std::size_t body_bytes,
                                std::size_t max_bytes = kMaxShownArgumentBytes);

// The text cut to its first `max_characters` characters with "…" after it, when longer.
std::string shown_text(std::string_view text, std::size_t max_characters);

}  // namespace varqel::framework
