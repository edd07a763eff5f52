// Greedy line breaking of one paragraph at spaces.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace varqel::shaping {

// A line as a part of its paragraph: words joined again by the spaces between them.
struct LineSpan {
  std::size_t start;
  std::size_t end;
  bool justify;  // ended because the next word did not fit (false for the paragraph's last line)
};

// The width in pixels of paragraph[start, end) shaped as a line of its own.
using SpanMeasure = std::function<float(std::size_t start, std::size_t end)>;

// Words are the pieces between U+0020 spaces, empty ones kept, so runs of spaces survive
// inside a line; spaces at the start of the paragraph and right after a break vanish. A
// word wider than `available` gets a line of its own. The last span may be empty.
std::vector<LineSpan> break_paragraph(std::string_view paragraph, float available, const SpanMeasure& measure);

}  // namespace varqel::shaping
