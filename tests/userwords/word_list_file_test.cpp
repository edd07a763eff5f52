/*
 * Checks both directions of the word list format, with a table of raw file contents and the words
 * expected from them, and a short test of the bytes written back.
 */
#include "userwords/word_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varqel::userwords {
namespace {

using Words = std::vector<std::string>;

struct ListCase {
  const char* what;
  std::string bytes;
  Words words;
};

class ListBytes : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListBytes, ReadAsSavedByAnyEditor) { EXPECT_EQ(words_of_list_bytes(GetParam().bytes), GetParam().words); }

const std::string w1 = "\xD9\x84\xD9\x81\xD8\xB8";  // لفظ
const std::string urdu_ba = "\xD8\xA8";           // ب

// The UTF-16 cases give their length because they hold zero bytes. In the 13-byte one, D83D DE00
// joins into one character, the lone DC00 becomes U+FFFD, and the odd "z" at the end is dropped.
INSTANTIATE_TEST_SUITE_P(
    Forms, ListBytes,
    ::testing::Values(
        ListCase{"utf-16 le: mark, LF, empty and blank lines, no final line end",
                 std::string("\xFF\xFE" "a\0b\0\n\0\n\0 \0\t\0\n\0\x44\x06", 18), {"ab", "\xD9\x84"}},
        ListCase{"utf-16 be with a pair and an unpaired surrogate and an odd last byte",
                 std::string("\xFE\xFF\xD8\x3D\xDE\x00\0\n\xDC\x00\0x" "z", 13),
                 {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD" "x"}},
        ListCase{"utf-8 mark and CR LF", "\xEF\xBB\xBF" + w1 + "\r\n" + urdu_ba + "\r\n", {w1, urdu_ba}},
        ListCase{"two bytes are never a mark", "\xEF\xBB", {"\xEF\xBF\xBD"}},
        ListCase{"bad bytes become U+FFFD", "a\xC3(\n", {"a\xEF\xBF\xBD("}},
        ListCase{"unicode blanks around words, duplicates kept",
                 "\xC2\xA0" + w1 + "\xE3\x80\x80\n  " + w1 + "\n\n\x0B\n", {w1, w1}},
        ListCase{"empty", "", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The last word gets a line end too, while an empty list is written as no bytes at all.
TEST(WrittenList, EveryWordEndsWithCrLf) {
  EXPECT_EQ(written_word_list({"w1", "w2", "w3"}), "w1\r\nw2\r\nw3\r\n");
  EXPECT_EQ(written_word_list({}), "");
}

}  // namespace
}  // namespace varqel::userwords
