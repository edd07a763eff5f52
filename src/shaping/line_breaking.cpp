/*
 * Cuts a paragraph into byte spans, either by measuring growing candidates against the available
 * width or at offsets the caller names. Both push the closing span after the loop, so the result
 * holds at least one span.
 */
#include "shaping/line_breaking.h"

namespace varqel::shaping {

std::vector<LineSpan> break_paragraph(std::string_view paragraph, float available, const SpanMeasure& measure) {
  std::vector<LineSpan> lines;
  std::size_t line_start = 0;
  std::size_t line_end = 0;
  for (std::size_t word_start = 0;;) {
    std::size_t word_end = paragraph.find(' ', word_start);
    if (word_end == std::string_view::npos) word_end = paragraph.size();

    // An empty line moves its start along to the current word: in "  ab" the two empty words leave
    // nothing behind and the span is [2, 4).
    const bool line_empty = line_start == line_end;
    const std::size_t candidate_start = line_empty ? word_start : line_start;
    const float width = candidate_start == word_end ? 0.0f : measure(candidate_start, word_end);
    if (width > available && !line_empty) {
      lines.push_back({line_start, line_end, true});
      line_start = word_start;
    } else {
      line_start = candidate_start;
    }
    line_end = word_end;

    if (word_end == paragraph.size()) break;
    word_start = word_end + 1;
  }
  lines.push_back({line_start, line_end, false});
  return lines;
}

std::vector<LineSpan> lines_at_starts(std::string_view paragraph, std::span<const std::size_t> starts) {
  std::vector<LineSpan> lines;
  std::size_t line_start = paragraph.find_first_not_of(' ');
  if (line_start == std::string_view::npos) line_start = paragraph.size();
  for (const std::size_t start : starts) {
    // Skipping repeated starts too keeps start - 1 a valid index; in "ab cd" a start of 3 gives
    // [0, 2) and [3, 5).
    if (start <= line_start || start >= paragraph.size()) continue;
    const std::size_t end = paragraph[start - 1] == ' ' ? start - 1 : start;
    lines.push_back({line_start, end, true});
    line_start = start;
  }
  lines.push_back({line_start, paragraph.size(), false});
  return lines;
}

}  // namespace varqel::shaping
