#include "text/utf8.h"

#include <gtest/gtest.h>

namespace varqel::text {
namespace {

TEST(Utf8, ReadsWellFormedSequencesAtTheirBoundaries) {
  const struct {
    std::string bytes;
    char32_t value;
  } cases[] = {
      {"\x00", U'\0'},           {"\x7f", U'\x7f'},
      {"\xc2\x80", U'\x80'},     {"\xdf\xbf", U'\x7ff'},
      {"\xe0\xa0\x80", U'\x800'}, {"\xed\x9f\xbf", U'\xd7ff'},
      {"\xee\x80\x80", U'\xe000'}, {"\xef\xbf\xbf", U'\xffff'},
      {"\xf0\x90\x80\x80", U'\x10000'}, {"\xf4\x8f\xbf\xbf", U'\x10ffff'},
      {"\xd8\xa7", U'\x0627'},  // ا
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes.empty() ? std::string(1, '\0') : c.bytes;
    const auto decoded = decode_utf8(bytes, 0);
    ASSERT_TRUE(decoded) << std::hex << static_cast<std::uint32_t>(c.value);
    EXPECT_EQ(decoded->value, c.value);
    EXPECT_EQ(decoded->length, bytes.size());
    EXPECT_TRUE(is_valid_utf8(bytes));
    std::string written;
    append_utf8(written, c.value);
    EXPECT_EQ(written, bytes);
  }
}

// Each malformed sequence is refused, and a walk reads one U+FFFD for each of its parts: the
// longest start of a well-formed sequence, or a single byte that starts none.
TEST(Utf8, RefusesMalformedSequencesAndReplacesEachBadPartOnce) {
  const std::string r = "\xef\xbf\xbd";  // U+FFFD
  const struct {
    std::string bytes;
    std::string replaced;
    std::size_t first_part;
  } cases[] = {
      {"\xc0\x80", r + r, 1},                      // overlong NUL
      {"\xc1\xbf", r + r, 1},                      // overlong U+007F
      {"\xe0\x80\xaf", r + r + r, 1},              // overlong '/'
      {"\xe0\x9f\xbf", r + r + r, 1},              // overlong U+07FF
      {"\xf0\x8f\xbf\xbf", r + r + r + r, 1},      // overlong U+FFFF
      {"\xed\xa0\x80", r + r + r, 1},              // high surrogate U+D800
      {"\xed\xbf\xbf", r + r + r, 1},              // low surrogate U+DFFF
      {"\xf4\x90\x80\x80", r + r + r + r, 1},      // U+110000
      {"\xf5\x80\x80\x80", r + r + r + r, 1},      // lead byte past the range
      {"\xff", r, 1},                              // never a lead byte
      {"\x80", r, 1},                              // a lone continuation byte
      {"\xc2", r, 1},                              // cut off after the lead byte
      {"\xe0\xa0", r, 2},                          // cut off after two of three
      {"\xf0\x90\x80", r, 3},                      // cut off after three of four
      {"\xc2\x41", r + "A", 1},                    // a lead byte followed by no continuation
      {"\xe1\x80\x41", r + "A", 2},                // two of three, then a letter
      {"\xf1\x80\x80\xe1\x80\xc2", r + r + r, 3},  // three cut-off sequences in a row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_FALSE(is_valid_utf8(c.bytes));
    EXPECT_FALSE(is_valid_utf8("ok " + c.bytes + " ok"));
    EXPECT_EQ(replace_malformed_utf8("ok " + c.bytes + " ok"), "ok " + c.replaced + " ok");
    EXPECT_FALSE(decode_utf8(c.bytes, 0));
    const DecodedChar first = decode_utf8_at(c.bytes, 0);
    EXPECT_EQ(first.value, U'\xfffd');
    EXPECT_EQ(first.length, c.first_part);
  }
  // The well-formed text around a cut-off emoji stays as it is.
  EXPECT_EQ(replace_malformed_utf8("\xd8\xa7\xf0\x9f\x98\xd8\xa7"), "\xd8\xa7" + r + "\xd8\xa7");
}

TEST(Utf8, FirstScalarsCountsCharactersNotBytes) {
  const std::string text =
      "ا\xf0\x9f\x98\x80"
      "b";
  EXPECT_EQ(first_scalars(text, 0), "");
  EXPECT_EQ(first_scalars(text, 1), "ا");
  EXPECT_EQ(first_scalars(text, 2), "ا\xf0\x9f\x98\x80");
  EXPECT_EQ(first_scalars(text, 9), text);
}

}  // namespace
}  // namespace varqel::text
