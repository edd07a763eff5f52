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

// Each malformed sequence is refused, read as U+FFFD over one byte by a walk, and replaced
// byte by byte.
TEST(Utf8, RefusesOverlongSurrogateTruncatedAndOutOfRangeSequences) {
  const std::string malformed[] = {
      "\xc0\x80",          // overlong NUL
      "\xc1\xbf",          // overlong U+007F
      "\xe0\x80\xaf",      // overlong '/'
      "\xe0\x9f\xbf",      // overlong U+07FF
      "\xf0\x8f\xbf\xbf",  // overlong U+FFFF
      "\xed\xa0\x80",      // high surrogate U+D800
      "\xed\xbf\xbf",      // low surrogate U+DFFF
      "\xf4\x90\x80\x80",  // U+110000
      "\xf5\x80\x80\x80",  // lead byte past the range
      "\xff",              // never a lead byte
      "\x80",              // a lone continuation byte
      "\xc2",              // cut off after the lead byte
      "\xe0\xa0",          // cut off after two of three
      "\xf0\x90\x80",      // cut off after three of four
      "\xc2\x41",          // a lead byte followed by no continuation
  };
  for (const std::string& bytes : malformed) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_FALSE(decode_utf8(bytes, 0));
    EXPECT_FALSE(is_valid_utf8(bytes));
    EXPECT_FALSE(is_valid_utf8("ok " + bytes + " ok"));
    const DecodedChar walked = decode_utf8_at(bytes, 0);
    EXPECT_EQ(walked.value, U'\xfffd');
    EXPECT_EQ(walked.length, 1u);
    const std::string replaced = replace_malformed_utf8(bytes);
    EXPECT_TRUE(is_valid_utf8(replaced));
    EXPECT_NE(replaced.find("\xef\xbf\xbd"), std::string::npos);
  }
  // The well-formed text around a malformed byte stays as it is.
  EXPECT_EQ(replace_malformed_utf8("\xd8\xa7\xff\x41"), "\xd8\xa7\xef\xbf\xbd\x41");
}

TEST(Utf8, FirstScalarsCountsCharactersNotBytes) {
  const std::string text = "ا\xf0\x9f\x98\x80" "b";
  EXPECT_EQ(first_scalars(text, 0), "");
  EXPECT_EQ(first_scalars(text, 1), "ا");
  EXPECT_EQ(first_scalars(text, 2), "ا\xf0\x9f\x98\x80");
  EXPECT_EQ(first_scalars(text, 9), text);
}

}  // namespace
}  // namespace varqel::text
