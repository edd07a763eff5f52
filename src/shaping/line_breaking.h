// Greedy line breaking of one paragraph at spaces.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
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

// The lines of a paragraph that the caller has broken already, as it shows them: a line begins
// at each of `starts` (ascending byte offsets into the paragraph). As in break_paragraph, the
// space a line ends with before a break is dropped and so are the spaces that begin the
// paragraph; a line that ends at a break is justified, the last one is not. Starts inside the
// leading spaces or at the paragraph's end begin no line.
std::vector<LineSpan> lines_at_starts(std::string_view paragraph, std::span<const std::size_t> starts);

}  // namespace varqel::shaping
