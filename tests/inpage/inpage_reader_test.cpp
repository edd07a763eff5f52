/*
 * Checks which paragraphs the InPage reader gets from a file's bytes, and which sentence it fails
 * with when it gets none. The helper read() runs the reader and turns its JSON back into plain
 * values, which the two case tables compare. RecordForm cases carry text records after a marker
 * and expect the legacy flag; Utf16Scan cases have no marker and expect text found by scanning,
 * without the flag. The code table and the removal of filler blocks are also tested directly,
 * beneath the reader.
 */
#include "inpage/inpage_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "inpage/code_table.h"
#include "inpage_bytes.h"

namespace varqel::inpage {
namespace {

using namespace test;
using Paragraphs = std::vector<std::string>;

struct Read {
  Paragraphs paragraphs;
  bool legacy_format;
};

// The reader's answer, read back from its JSON.
std::variant<Read, ReadFailure> read(const ByteList& file) {
  // Reading with at() makes a missing key throw, so an incomplete answer fails the test instead of
  // passing as an empty list or false.
  auto result = read_inpage(file);
  if (auto* failed = std::get_if<ReadFailure>(&result)) return *failed;
  const auto answer = nlohmann::json::parse(std::get<InpageImport>(result).json);
  return Read{answer.at("paragraphs").get<Paragraphs>(), answer.at("legacy_format").get<bool>()};
}

struct RecordCase {
  const char* what;
  ByteList body;  // the file's bytes after the signature and container bytes
  Paragraphs expected;
};

// GoogleTest finds this by the argument's type and prints the description on a failure; otherwise
// it would dump the bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what; }

class RecordForm : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordForm, GivesTheParagraphs) {
  const auto result = read(inpage_file(GetParam().body));
  const auto* imported = std::get_if<Read>(&result);
  // The failure's sentence is read only when the assertion fails, which is when the variant does
  // hold a ReadFailure.
  ASSERT_NE(imported, nullptr) << std::get<ReadFailure>(result).sentence;
  EXPECT_EQ(imported->paragraphs, GetParam().expected);
  EXPECT_TRUE(imported->legacy_format);
}

const ByteList kAlifBeA = {0x04, 0x81, 0x04, 0x82, 0x20, 0x41, 0x0D};  // "اب A"

// A record whose text holds a filler block; `pad` puts the block at an odd offset.
ByteList record_split_by_filler() {
  const ByteList text = {0x04, 0x81, 0x04, 0x82, 0x0D};
  // The cut after three bytes falls between a 04 and its code 82. The header still says 5, the
  // length without the block, so the text comes out whole only if the block is gone before lengths
  // are counted.
  const ByteList before(text.begin(), text.begin() + 3), after(text.begin() + 3, text.end());
  return kTextMarker + ByteList{static_cast<std::uint8_t>(text.size()), 0, 0, 0} + before + filler_block() + after;
}

// Where a case has an end mark, a record with B follows it, so walking past the mark would show as
// an extra paragraph. In the record without 0D the length is 3 and the text ABC; none of it may
// appear, and D comes from the next marker. Tests are named by index because the descriptions hold
// spaces and punctuation, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordForm,
    ::testing::Values(
        RecordCase{"two records, the second empty", kTextMarker + record(kAlifBeA) + record({0x0D}),
                   {"اب A", ""}},
        RecordCase{"filler block at an odd offset inside a record", repeated(0x20, 1) + record_split_by_filler(),
                   {"اب"}},
        RecordCase{"filler block between records",
                   kTextMarker + record(kAlifBeA) + filler_block() + record({0x41, 0x0D}), {"اب A", "A"}},
        RecordCase{"record not ending in 0D is skipped; the walk resumes at the next marker",
                   kTextMarker + ByteList{0x03, 0x00, 0, 0, 0x41, 0x42, 0x43} + kTextMarker + record({0x44, 0x0D}),
                   {"D"}},
        RecordCase{"end mark of four FF bytes", kTextMarker + record({0x41, 0x0D}) + repeated(0xFF, 4) + record({0x42, 0x0D}),
                   {"A"}},
        RecordCase{"end mark of an empty header and 00 FF FF FF FF",
                   kTextMarker + record({0x41, 0x0D}) + ByteList{0, 0, 7, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF} +
                       record({0x42, 0x0D}),
                   {"A"}},
        RecordCase{"skip unit between records",
                   kTextMarker + record({0x41, 0x0D}) + ByteList{0, 0, 0, 0, 16} + record({0x42, 0x0D}),
                   {"A", "B"}},
        RecordCase{"lone 04 before 0D is dropped; E9 is Latin-1", kTextMarker + record({0xE9, 0x04, 0x0D}), {"é"}},
        RecordCase{"bytes that carry no text are skipped, tab and LF kept",
                   kTextMarker + record({0x00, 0x03, 0x05, 0x08, 0x0E, 0x1F, 0xFF, 0x09, 0x41, 0x0A, 0xFE, 0x0D}),
                   {"\tA\nþ"}},
        RecordCase{"code bytes from the punctuation table",
                   kTextMarker + record({0x04, 0xCB, 0x04, 0xD3, 0x04, 0x3A, 0x04, 0xF3, 0x04, 0xF5, 0x0D}),
                   {"\uFDF2\u06F3^\u06D4\u2212"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The header FF 00 claims 255 bytes where 12 are left, so the reader must neither read that far
// nor skip that far.
TEST(RecordForm, RecordPastTheEndLetsTheNextMarkerBeFound) {
  // The broken header's length covers the second marker, which is still found after it.
  const ByteList body = kTextMarker + ByteList{0xFF, 0x00, 0, 0} + kTextMarker + record({0x41, 0x0D});
  const auto result = read(inpage_file(body));
  ASSERT_TRUE(std::holds_alternative<Read>(result));
  EXPECT_EQ(std::get<Read>(result).paragraphs, Paragraphs{"A"});
}

// The code table as published: the rows of punctuation, then the offsets into U+0600.
std::u32string published_code_table() {
  std::u32string table(256, 0);
  // Each code starts as U+0600 plus itself, so 14 hex gives U+0614; the rows below then overwrite
  // the codes that differ.
  for (int code = 0; code < 256; ++code) table[code] = U'\u0600' + code;
  // Writes the characters to consecutive codes from `first`. A character too many or too few
  // shifts the rest of its row: from 129 on the rows join without gaps, and the last one ends
  // exactly at 255, the table's last entry.
  const auto row = [&table](int first, std::u32string characters) {
    for (char32_t c : characters) table[first++] = c;
  };
  row(8, U"\u0655");
  row(107, U"\u0641");
  row(129, U"\u0627\u0628\u067E\u062A\u0679\u062B\u062C\u0686\u062D\u062E\u062F\u0688\u0630\u0631\u0691\u0632");
  row(145, U"\u0698\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u06AF\u0644\u0645\u0646");
  row(161, U"\u06BA\u0648\u0626\u06CC\u06D2\u06C1\u06BE\u064D\u0640\u0650\u064E\u064F\u0651\u0611\u06AF\u0656");
  row(177, U"\u06E1\u06B2\u0653\u0652\u064C\u0624\u06A3\u064A\u06C3\u06BA\u06BB\u06BC\u0670\u0657\u0654\u06C0");
  row(193, U"\u06C1\u06C2\u06C3\u06C4\u06C5\u06C6\u064B\u0622\u0623\u0625\uFDF2\u061F\u061F\u061F\u0614");
  row(208, U"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9!}{$\u066A/\u2026)(*+");
  row(229, U"\u06E5\u0613\u0612\u066D:\u061B\u00D7=\u060C\u061F\u00F7\u06C7\u060D\u060E\u06D4\u0619\u2212\uFDFA");
  row(247, U"\u0601\u0610\u066B][.\u2018\u2019\u06FF");
  // These run after the rows and the default: tab to carriage return and the space stand for
  // themselves, and 58, a colon in ASCII, gives a caret.
  for (int code = 9; code <= 13; ++code) table[code] = code;
  table[32] = U' ';
  table[58] = U'^';
  return table;
}

TEST(CodeTable, EveryCodeAfter04GivesThePublishedCharacter) {
  const std::u32string expected = published_code_table();
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(inpage_character(static_cast<std::uint8_t>(code)), expected[code]) << "code " << code;
  }
  // And the same through a record holding every pair 04 c.
  ByteList text;
  std::string expected_text;
  for (int code = 0; code < 256; ++code) {
    // The 256 pairs and the closing 0D make 513 bytes, so the header's second length byte is used
    // as well. The pair 04 0D is among them and must give a character, not end the record.
    text.insert(text.end(), {0x04, static_cast<std::uint8_t>(code)});
    std::u32string one(1, expected[code]);
    // UTF-8 is written out by hand, so the expectation does not lean on the reader's own encoder.
    // Three lengths are enough, as the table holds nothing above U+FFFF. For example, U+06F3
    // becomes DB B3.
    for (char32_t c : one) {
      if (c < 0x80) expected_text += static_cast<char>(c);
      else if (c < 0x800) expected_text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      else expected_text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                             static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  text.push_back(0x0D);
  const auto result = read(inpage_file(kTextMarker + record(text)));
  ASSERT_TRUE(std::holds_alternative<Read>(result));
  EXPECT_EQ(std::get<Read>(result).paragraphs, Paragraphs{expected_text});
}

struct ScanCase {
  const char* what;
  ByteList body;
  Paragraphs expected;  // empty: nothing can be recovered
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.what; }

class Utf16Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Utf16Scan, FindsTheUrduRuns) {
  const auto result = read(inpage_file(GetParam().body));
  // An empty list stands for failure, not for a successful import without paragraphs.
  if (GetParam().expected.empty()) {
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(result));
    EXPECT_EQ(std::get<ReadFailure>(result).sentence, kNothingRecovered);
    return;
  }
  const auto* imported = std::get_if<Read>(&result);
  ASSERT_NE(imported, nullptr) << std::get<ReadFailure>(result).sentence;
  EXPECT_EQ(imported->paragraphs, GetParam().expected);
  EXPECT_FALSE(imported->legacy_format);
}

const std::u16string kSentence = u"یہ ایک جملہ ہے۔";
const std::u16string kSecond = u"دوسرا جملہ (2024)";

// With 32 bytes in front, seven zeros put a sentence at offset 39, out of reach of the even pass.
// In the case with the surrogate and the control, the three pieces have four letters each, too
// short alone; joined they would have twelve, so the test fails if either character does not end
// the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Scan,
    ::testing::Values(
        ScanCase{"two sentences between container bytes",
                 repeated(0, 8) + utf16le(u"  " + kSentence + u"\r\n" + kSecond) + repeated(0, 6),
                 {"یہ ایک جملہ ہے۔", "دوسرا جملہ (2024)"}},
        ScanCase{"at an odd offset", repeated(0, 7) + utf16le(kSentence) + repeated(0, 5), {"یہ ایک جملہ ہے۔"}},
        ScanCase{"Latin text alone", utf16le(u"An English sentence only."), {}},
        ScanCase{"four Arabic letters and three spaces are too short", utf16le(u"ا ب پ ت"), {}},
        ScanCase{"a surrogate and a control end runs", utf16le(u"ا ب پ ت\xD800ٹ ث ج چ\x0001ح خ د ڈ"), {}},
        ScanCase{"presentation forms count as Arabic script, NBSP is trimmed",
                 utf16le(u"\u00A0\uFE8D\uFE8F\uFB56\uFE95 text\u00A0"), {"\uFE8D\uFE8F\uFB56\uFE95 text"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Utf16Scan, TheOddPassRunsOnlyWhenTheEvenPassKeepsNothing) {
  // Even-aligned Urdu first, then odd-aligned Urdu: only the even pass's paragraph is kept.
  const ByteList body = utf16le(kSentence) + repeated(0, 3) + utf16le(kSecond) + repeated(0, 1);
  const auto result = read(inpage_file(body));
  ASSERT_TRUE(std::holds_alternative<Read>(result));
  EXPECT_EQ(std::get<Read>(result).paragraphs, Paragraphs{"یہ ایک جملہ ہے۔"});
}

// The three inputs are a correct but cut signature, an empty file, and a text long enough to
// compare but with other bytes.
TEST(Signature, ShortOrForeignBytesAreRefused) {
  for (const ByteList& file : {ByteList(kSignature.begin(), kSignature.begin() + 7), ByteList{},
                               as_bytes_of("Plain text that someone named .inp\n")}) {
    const auto result = read(file);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(result));
    EXPECT_EQ(std::get<ReadFailure>(result).sentence, kNotInpage);
  }
}

TEST(FillerRemoval, RemovesBlocksAtAnyOffsetAndKeepsEverythingElse) {
  const ByteList block = filler_block();
  ByteList almost = block;
  // Changes one bit in entry 75, which turns its first FF into FE. A block that differs by so
  // little is data and must stay.
  almost[300] ^= 1;
  // The near miss stands directly before a real block, so the search has to go on byte by byte
  // after failing. Of 1541 bytes, 517 remain.
  const ByteList file = ByteList{1, 2, 3} + block + ByteList{9} + almost + block + ByteList{7};
  const ByteList kept = ByteList{1, 2, 3} + ByteList{9} + almost + ByteList{7};
  std::vector<std::uint8_t> storage;
  // The result is a view, and `storage` holds the bytes when something was removed, so it must
  // outlive the view.
  const Bytes filtered = without_filler_blocks(file, storage);
  EXPECT_EQ(ByteList(filtered.begin(), filtered.end()), kept);
  // Without a whole block the file is read where it stands, not copied.
  for (const ByteList& unchanged : {ByteList(block.begin(), block.end() - 1), almost}) {
    std::vector<std::uint8_t> unused;
    const Bytes same = without_filler_blocks(unchanged, unused);
    // Equal addresses prove that nothing was copied; equal contents alone would not.
    EXPECT_EQ(same.data(), unchanged.data());
    EXPECT_EQ(same.size(), unchanged.size());
  }
}

}  // namespace
}  // namespace varqel::inpage
