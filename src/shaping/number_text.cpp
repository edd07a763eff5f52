#include "shaping/number_text.h"

#include <charconv>
#include <cmath>

namespace varqel::shaping {
namespace {

template <typename... Format>
void append_chars(std::string& out, Format... format) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, format...);
  out.append(buffer, written.ptr);
}

}  // namespace

void append_json_number(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  append_chars(out, value);
}

void append_json_number(std::string& out, std::uint32_t value) { append_chars(out, value); }

// Outlines write hundreds of thousands of numbers, so this is the short road to the text
// that std::to_chars(value, fixed, 2) writes: |value| × 100 is exact in a double (24 + 7
// significant bits), and rounding it to the nearest integer, ties to even, is the rounding
// of the exact decimal value.
void append_two_decimals(std::string& out, float value) {
  const double hundredths = std::fabs(static_cast<double>(value)) * 100.0;
  if (!(hundredths < 1e15)) {
    append_chars(out, value, std::chars_format::fixed, 2);
    return;
  }
  auto rounded = static_cast<std::uint64_t>(std::nearbyint(hundredths));
  char digits[24];
  char* first = digits + sizeof digits;
  *--first = static_cast<char>('0' + rounded % 10);
  *--first = static_cast<char>('0' + rounded / 10 % 10);
  *--first = '.';
  rounded /= 100;
  do {
    *--first = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  } while (rounded != 0);
  if (std::signbit(value)) *--first = '-';
  out.append(first, digits + sizeof digits);
}

}  // namespace varqel::shaping
