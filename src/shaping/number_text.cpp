#include "shaping/number_text.h"

#include <bit>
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

// The shortest text that reads back as `value`, as std::to_chars(value) writes it, for the
// values frame coordinates take: 2^-4 <= |value| < 2^20, written in fixed notation. A layout
// answer writes a few thousand of them, and the general road costs several times this one.
// Nothing (nullptr) for other values, and where scientific notation would be shorter.
//
// value = m / 2^k exactly, and value * 10^s = (m * 10^s) / 2^k: D, its whole part, and
// D + 1 are the candidates with s decimals, value lying above D by r / 2^k of 10^-s (r the
// remainder). A candidate reads back as value when it is nearer than half the gap to the
// neighbouring float, 2^-k (half that below a power of two), or exactly that near and m even
// (ties round to even): below, r / (2^k * 10^s) < 1 / 2^(k + 1), that is 2r < 10^s. The fewest
// decimals s that admit a candidate give the fewest digits; of the two, the nearer one is the
// shortest text, a tie going to the even digit.
char* write_shortest_fixed(char* out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  constexpr std::uint32_t kLowestBiased = 127 - 4, kPastHighestBiased = 127 + 20;
  if (biased < kLowestBiased || biased >= kPastHighestBiased) return nullptr;
  const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
  const int k = 150 - static_cast<int>(biased);  // 4 to 27
  const std::uint64_t one = std::uint64_t{1} << k;  // 2^k: D + 1 lies `one` above D
  const bool ties_read_back = m % 2 == 0;
  const std::uint64_t below_factor = m == 0x800000 ? 4 : 2;  // the lower gap of a power of two is half
  const auto near_enough = [ties_read_back](std::uint64_t twice_distance, std::uint64_t power) {
    return twice_distance < power || (twice_distance == power && ties_read_back);
  };
  constexpr int kMostDecimals = 12;  // m * 10^s stays below 2^64
  std::uint64_t power = 1;  // 10^s
  for (int s = 0; s <= kMostDecimals; ++s, power *= 10) {
    const std::uint64_t scaled = m * power;
    const std::uint64_t remainder = scaled & (one - 1);
    const bool below_reads = near_enough(below_factor * remainder, power);
    const bool above_reads = near_enough(2 * (one - remainder), power);
    if (!below_reads && !above_reads) continue;
    std::uint64_t digits = scaled >> k;
    const std::uint64_t to_above = one - remainder;
    if (above_reads && (!below_reads || to_above < remainder || (to_above == remainder && digits % 2 == 1)))
      ++digits;
    // Fixed notation unless scientific is shorter: the whole part, and s decimals after a point.
    const std::uint64_t whole = digits / power, fraction = digits % power;
    const int whole_length = digit_count(whole);
    const int fixed_length = whole_length + (s > 0 ? 1 + s : 0);
    int significant = whole > 0 ? whole_length + s : digit_count(fraction);
    if (s == 0)
      for (std::uint64_t rest = whole; rest % 10 == 0; rest /= 10) --significant;
    const int scientific_length = significant + (significant > 1 ? 1 : 0) + 4;  // "e+05"
    if (scientific_length < fixed_length) return nullptr;
    *out = '-';
    out += bits >> 31;
    write_digits_ending_at(out + whole_length, whole);
    out += whole_length;
    if (s == 0) return out;
    *out++ = '.';
    char* const end = out + s;
    std::memset(out, '0', static_cast<std::size_t>(s));
    if (fraction > 0) write_digits_ending_at(end, fraction);
    return end;
  }
  return nullptr;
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
    char* written = write_shortest_fixed(slot.text, value);
    if (!written) written = std::to_chars(slot.text, slot.text + sizeof slot.text, value).ptr;
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(written - slot.text);
  }
  std::memcpy(out, slot.text, slot.length);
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
