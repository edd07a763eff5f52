// Numbers as text, independent of the process locale (GTK sets it).
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace varqel::shaping {

// The shortest text that reads back as the same 32-bit float; null when not finite.
void append_json_number(std::string& out, float value);
void append_json_number(std::string& out, std::uint32_t value);

// `,"name":value`, a numeric member after the first one of a JSON object.
void append_json_member(std::string& out, std::string_view name, float value);
void append_json_member(std::string& out, std::string_view name, std::uint32_t value);

// Room for the shortest text of any float or 32-bit unsigned number.
inline constexpr std::size_t kJsonNumberRoom = 24;
// The number's JSON text at `out`, which has room for kJsonNumberRoom characters; returns the end.
char* write_json_value(char* out, float value);
char* write_json_value(char* out, std::uint32_t value);

// Room for `,"name":value` with a name of N - 1 characters.
template <std::size_t N>
inline constexpr std::size_t kJsonMemberRoom = N + 3 + kJsonNumberRoom;

// `,"name":value` at `out`, which has kJsonMemberRoom<N> characters of room; returns the end.
// For a name written in the code: an answer has tens of thousands of members, and with the
// name's length known here, name and value are put together without a call.
template <std::size_t N, typename Number>
  requires std::same_as<Number, float> || std::same_as<Number, std::uint32_t>
char* write_json_member(char* out, const char (&name)[N], Number value) {
  out[0] = ',';
  out[1] = '"';
  std::memcpy(out + 2, name, N - 1);
  out[N + 1] = '"';
  out[N + 2] = ':';
  return write_json_value(out + N + 3, value);
}

// The same added to the answer in one go.
template <std::size_t N, typename Number>
  requires std::same_as<Number, float> || std::same_as<Number, std::uint32_t>
void append_json_member(std::string& out, const char (&name)[N], Number value) {
  char buffer[kJsonMemberRoom<N>];
  out.append(buffer, static_cast<std::size_t>(write_json_member(buffer, name, value) - buffer));
}

// Fixed-point with exactly two decimals, as outline path text needs.
void append_two_decimals(std::string& out, float value);

// The same written at `out`, which has room for kTwoDecimalsRoom characters; returns the end.
inline constexpr std::size_t kTwoDecimalsRoom = 64;
inline char* write_two_decimals(char* out, float value);

namespace two_decimals {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Frame coordinates have a whole part below this.
inline constexpr std::uint32_t kShortWholes = 10000;

// The text of each short whole part and its point ("0." to "9999."), in the low bytes of a
// word whose top byte holds its length: one load and one store write it.
inline constexpr auto kWholeTexts = [] {
  std::array<std::uint64_t, kShortWholes> texts{};
  for (std::uint32_t whole = 0; whole < kShortWholes; ++whole) {
    char digits[4];
    int length = 0;
    for (std::uint32_t rest = whole; length == 0 || rest > 0; rest /= 10) digits[length++] = static_cast<char>('0' + rest % 10);
    std::uint64_t text = 0;
    for (int i = 0; i < length; ++i) text |= static_cast<std::uint64_t>(static_cast<unsigned char>(digits[length - 1 - i])) << (8 * i);
    text |= static_cast<std::uint64_t>('.') << (8 * length);
    texts[whole] = text | (static_cast<std::uint64_t>(length + 1) << 56);
  }
  return texts;
}();

// Any float, the long way (whole parts of five digits or more, not finite values).
char* write_long(char* out, float value);

}  // namespace two_decimals

// Outlines write hundreds of thousands of numbers, so this is the short road to the text
// that std::to_chars(value, fixed, 2) writes: |value| × 100 is exact in a double (24 + 7
// significant bits), and rounding it to the nearest integer, ties to even, is the rounding
// of the exact decimal value. Below 2^52, adding 2^52 rounds to an integer, ties to even, in
// the default rounding mode (what nearbyint does, without a call into the maths library), and
// the sum's low bits are that integer. Written inline: paths call it for every coordinate.

// The hundredths of |value| so rounded when its whole part is short; else kLongHundredths.
inline constexpr std::uint32_t kLongHundredths = 0xFFFFFFFF;
// The largest number of hundredths whose whole part is short, rounding up included.
inline constexpr double kShortHundredths = two_decimals::kShortWholes * 100.0 - 0.5;
inline constexpr double kTwoToThe52 = 4503599627370496.0;

inline std::uint32_t short_hundredths(float value) {
  const double hundredths = std::fabs(static_cast<double>(value)) * 100.0;
  if (!(hundredths < kShortHundredths)) [[unlikely]]
    return kLongHundredths;
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(hundredths + kTwoToThe52));
}

// `value` written from its short_hundredths.
inline char* write_hundredths(char* out, float value, std::uint32_t hundredths) {
  using namespace two_decimals;
  if (hundredths == kLongHundredths) [[unlikely]]
    return write_long(out, value);
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  // hundredths / 100 by multiplying, exact for any 32-bit value.
  const auto whole = static_cast<std::uint32_t>((static_cast<std::uint64_t>(hundredths) * 1374389535ull) >> 37);
  const std::uint32_t fraction = hundredths - whole * 100;
  const std::uint64_t text = kWholeTexts[whole];
  std::memcpy(out, &text, sizeof text);
  out += text >> 56;
  std::memcpy(out, kDigitPairs + 2 * fraction, 2);
  return out + 2;
}

inline char* write_two_decimals(char* out, float value) {
  return write_hundredths(out, value, short_hundredths(value));
}

}  // namespace varqel::shaping
