/*
 * Checks the key a page must send with its calls: its Z85 encoding, its making and its comparison.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/invoke_key.h"

namespace varqel::framework {
namespace {

TEST(Z85, EncodesTheReferenceVector) {
  // Z85 turns four bytes into five characters, so these eight give ten. By the same rule a
  // 20-character key carries 16 bytes.
  const std::uint8_t bytes[] = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(bytes), "HelloWorld");
}

TEST(Z85, RefusesALengthThatIsNotAMultipleOfFour) {
  const std::uint8_t bytes[] = {1, 2, 3};
  EXPECT_EQ(z85_encode(bytes), std::nullopt);
}

TEST(InvokeKey, IsTwentyZ85CharactersAndFreshEveryTime) {
  std::set<std::string> keys;
  for (int i = 0; i < 50; ++i) {
    std::string key = make_invoke_key();
    ASSERT_EQ(key.size(), 20u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#"),
              std::string::npos);
    // The set drops duplicates, so a count of 50 after the loop means no key came twice.
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 50u);
}

TEST(InvokeKey, MatchesOnlyTheSameKey) {
  // The wrong keys differ in length by one either way, in the first character's case, or in the
  // last character alone.
  struct Case {
    const char* given;
    bool same;
  } cases[] = {{"abcdefghij0123456789", true},
               {"abcdefghij012345678", false},
               {"abcdefghij01234567890", false},
               {"Abcdefghij0123456789", false},
               {"abcdefghij0123456788", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(same_key("abcdefghij0123456789", c.given), c.same) << c.given;
}

}  // namespace
}  // namespace varqel::framework
