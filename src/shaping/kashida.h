// Justifying a line by inserting tatweels (U+0640) between joined Arabic-script letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shaping/line_shaping.h"

namespace varqel::shaping {

inline constexpr char32_t kTatweel = 0x0640;
inline constexpr std::string_view kTatweelText = "\u0640";  // in UTF-8

struct KashidaCandidate {
  std::size_t position;   // byte offset of the letter the tatweels go before
  std::uint8_t priority;  // 5 before a word's last letter, 4 after the letters that stretch well, else 2
};

// Every place in the line that may take tatweels, in the order they are tried: highest
// priority first, then earliest in the text.
std::vector<KashidaCandidate> kashida_candidates(std::string_view line);

// The width in pixels of a text shaped as a line.
using WidthMeasure = std::function<float(std::string_view)>;

// How one line's trials are measured, and the line as finally stretched shaped.
struct KashidaTrials {
  WidthMeasure width;
  std::function<ShapedLine(std::string_view stretched)> shape;
};

// Adds tatweels one at a time, candidate after candidate, up to three passes, while each
// one widens the line without passing available + 0.5; stops at the first that does not,
// or once the line is within 0.5 px of the available width. `width` is the line's own width.
std::string stretch_with_kashida(std::string_view line, float available, float width, const WidthMeasure& measure);

}  // namespace varqel::shaping
