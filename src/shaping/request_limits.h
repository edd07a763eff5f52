// What the layout and shaping commands refuse before any work: texts far beyond what a
// frame holds and sizes no page can have, which would otherwise cost minutes and gigabytes
// or fill the answer with overflowed numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::shaping {

// A frame holds a few kilobytes of text (an A4 page of Urdu is about 4 KB); this is a dozen
// pages in one frame, laid out in about a second.
inline constexpr std::size_t kMaxTextBytes = 64 * 1024;

// The largest magnitudes accepted, in pixels (`lineHeight`: a multiple of the font size).
inline constexpr float kMaxFontSize = 10'000;
inline constexpr float kMaxLength = 100'000;
inline constexpr float kMaxLineFactor = 1'000;

// "The text to {doing} is larger than 64 KB." when the text is too long.
std::optional<std::string> refuse_long_text(std::string_view text, std::string_view doing);

// The dispatcher's invalid-argument sentence when the value is not finite or its magnitude
// is above `limit`.
std::optional<std::string> refuse_number(std::string_view command, std::string_view key, float value, float limit);

}  // namespace varqel::shaping
