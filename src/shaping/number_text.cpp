#include "shaping/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace varqel::shaping {
namespace {

using two_decimals::kDigitPairs;

// Writes the decimal digits of n so that they end at `end`.
void write_digits_ending_at(char* end, std::uint64_t n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
}

int digit_count(std::uint64_t n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  if (n < 10000) return 4;
  int count = 5;
  for (n /= 100000; n > 0; n /= 10) ++count;
  return count;
}

// The shortest text of a float costs far more than copying it, and a layout answer repeats
// a few values thousands of times (a line's baseline on each of its glyphs, offsets of 0):
// the texts of recent values are kept by the thread, by the value's bits. Finite values only.
char* write_json_number(char* out, float value) {
  struct Written {
    std::uint32_t bits = 0;
    std::uint8_t length = 0;  // 0: nothing kept here yet
    char text[kJsonNumberRoom];
  };
  thread_local Written recent[64];
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Written& slot = recent[(bits * 0x9E3779B1u) >> 26];
  if (slot.length == 0 || slot.bits != bits) {
    const auto written = std::to_chars(slot.text, slot.text + sizeof slot.text, value);
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(written.ptr - slot.text);
  }
  // All of the slot, whatever the text's length: `out` has the room, and a copy of a size
  // known here is a few moves instead of a call.
  std::memcpy(out, slot.text, sizeof slot.text);
  return out + slot.length;
}

char* write_json_number(char* out, std::uint32_t value) { return std::to_chars(out, out + kJsonNumberRoom, value).ptr; }

// Added by pointer and length: appending a pair of pointers takes the string's general
// replacing road, several times slower for the short texts an answer is made of.
void append_written(std::string& out, const char* begin, const char* end) {
  out.append(begin, static_cast<std::size_t>(end - begin));
}

// The member's name and value are put together first and added to the answer in one go:
// an answer has tens of thousands of them.
template <typename Number>
void append_member(std::string& out, std::string_view name, Number value) {
  constexpr std::size_t kNameRoom = 40;
  char buffer[kNameRoom + kJsonNumberRoom + 4] = {',', '"'};
  if (name.size() > kNameRoom) {
    out.append(buffer, 2).append(name).append("\":");
    append_written(out, buffer, write_json_value(buffer, value));
    return;
  }
  char* at = buffer + 2;
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '"';
  *at++ = ':';
  append_written(out, buffer, write_json_value(at, value));
}

}  // namespace

char* write_json_value(char* out, float value) {
  if (std::isfinite(value)) return write_json_number(out, value);
  std::memcpy(out, "null", 4);
  return out + 4;
}

char* write_json_value(char* out, std::uint32_t value) { return write_json_number(out, value); }

void append_json_number(std::string& out, float value) {
  char buffer[kJsonNumberRoom];
  append_written(out, buffer, write_json_value(buffer, value));
}

void append_json_number(std::string& out, std::uint32_t value) {
  char buffer[kJsonNumberRoom];
  append_written(out, buffer, write_json_value(buffer, value));
}

void append_json_member(std::string& out, std::string_view name, float value) { append_member(out, name, value); }

void append_json_member(std::string& out, std::string_view name, std::uint32_t value) {
  append_member(out, name, value);
}

// Whole parts of five digits or more, and what is not finite, the long way.
char* two_decimals::write_long(char* out, float value) {
  const double hundredths = std::fabs(static_cast<double>(value)) * 100.0;
  if (!(hundredths < 1e15)) return std::to_chars(out, out + kTwoDecimalsRoom, value, std::chars_format::fixed, 2).ptr;
  const auto rounded = static_cast<std::uint64_t>(static_cast<std::int64_t>((hundredths + kTwoToThe52) - kTwoToThe52));
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  const std::uint64_t whole = rounded / 100;
  char* const point = out + digit_count(whole);
  write_digits_ending_at(point, whole);
  *point = '.';
  std::memcpy(point + 1, kDigitPairs + 2 * (rounded % 100), 2);
  return point + 3;
}

void append_two_decimals(std::string& out, float value) {
  char buffer[kTwoDecimalsRoom];
  out.append(buffer, static_cast<std::size_t>(write_two_decimals(buffer, value) - buffer));
}

}  // namespace varqel::shaping
