/*
 * Checks what classify_font reports about a font's bytes: either an entry with display name,
 * script flags, size and file name, or a sentence saying why the font is refused. Most fonts are
 * built in memory so that one table or record differs at a time, and installed fonts confirm the
 * results on real data. The name tests follow the order in which name records and the file stem
 * are tried. The coverage tests feed chosen letters through the cmap, and the last test fixes the
 * JSON form of an entry.
 */
#include "fonts/font_classification.h"

#include <gtest/gtest.h>

#include "fonts/font_files.h"
#include "fonts/font_names.h"
#include "fonts/test_font_builder.h"

namespace varqel::fonts {
namespace {

using test::build_font;
using test::ByteVector;
using test::NameRecord;
using test::TestFont;
using test::windows_name;

// The result holds the entry on success and the refusal text otherwise.
std::variant<UserFontEntry, std::string> classify(const std::string& path, const ByteVector& bytes) {
  return classify_font(path, Bytes(bytes.data(), bytes.size()));
}

// For fonts that should be accepted. A refusal is recorded as a test failure with its reason, and
// an empty entry is returned so the caller can go on to its other cases.
UserFontEntry usable(const std::string& path, const ByteVector& bytes) {
  auto result = classify(path, bytes);
  if (auto* failure = std::get_if<std::string>(&result)) ADD_FAILURE() << path << ": " << *failure;
  return std::get_if<UserFontEntry>(&result) ? std::get<UserFontEntry>(result) : UserFontEntry{};
}

// Macintosh platform, Roman encoding, English: the string is stored one byte per character, not as
// UTF-16.
NameRecord mac_name(unsigned name_id, std::string_view text) {
  return {1, 0, 0, name_id, ByteVector(text.begin(), text.end())};
}

TEST(FontNames, DisplayNameFollowsTheNameTable) {
  // The high surrogate 0xD800 followed by 0x0041, which is not a low surrogate, so decoding has to
  // fail.
  const ByteVector unpaired_surrogate = {0xD8, 0x00, 0x00, 0x41};
  // Family names come from record 16 before record 1. Once 16 is used, the subfamily may come only
  // from 17, so "Bold" in record 2 adds nothing to "Nafees". Subfamilies such as Regular or Book
  // are dropped only when they are the whole string, which is why "Regular Italic" stays. When no
  // family record can be used the file stem is the name, and "Font" is the last resort.
  const struct {
    const char* what;
    std::vector<NameRecord> names;
    std::string file;
    std::string expected;
  } cases[] = {
      {"typographic names win over the family record",
       {windows_name(1, u"Noto Nastaliq Urdu Old"), windows_name(2, u"Bold"), windows_name(16, u"Noto Nastaliq Urdu"),
        windows_name(17, u"Regular")},
       "a.ttf", "Noto Nastaliq Urdu"},
      {"typographic family without its subfamily", {windows_name(2, u"Bold"), windows_name(16, u"Nafees")},
       "a.ttf", "Nafees"},
      {"family and subfamily", {windows_name(1, u"X"), windows_name(2, u"Bold Italic")}, "a.ttf", "X Bold Italic"},
      {"plain subfamilies add nothing, in any case",
       {windows_name(1, u"DejaVu Serif"), windows_name(2, u"Book")}, "a.ttf", "DejaVu Serif"},
      {"REGULAR", {windows_name(1, u"Y"), windows_name(2, u"REGULAR")}, "a.ttf", "Y"},
      {"normal", {windows_name(1, u"Y"), windows_name(2, u"normal")}, "a.ttf", "Y"},
      {"Roman", {windows_name(1, u"Y"), windows_name(2, u"Roman")}, "a.ttf", "Y"},
      {"Regular Italic is kept whole", {windows_name(1, u"Y"), windows_name(2, u"Regular Italic")}, "a.ttf",
       "Y Regular Italic"},
      {"only Macintosh records: the file stem", {mac_name(1, "Mac Name"), mac_name(2, "Bold")}, "/f/Foo-Bar.ttf",
       "Foo-Bar"},
      {"English beats an earlier French record",
       {windows_name(1, u"Famille", 1036), windows_name(1, u"Family", 1033)}, "a.ttf", "Family"},
      {"language 0 counts as English", {windows_name(1, u"Famille", 1036), NameRecord{0, 3, 0, 1, test::utf16be(u"Uni")}},
       "a.ttf", "Uni"},
      {"only French", {windows_name(1, u"Famille", 1036)}, "a.ttf", "Famille"},
      {"blanks only count as missing", {windows_name(1, u" \u3000\t ")}, "/f/Stem.otf", "Stem"},
      {"white space is trimmed", {windows_name(1, u"\u00A0 Padded \u2003")}, "a.ttf", "Padded"},
      {"Windows symbol encoding is read", {NameRecord{3, 0, 1033, 1, test::utf16be(u"Symbolic")}}, "a.ttf",
       "Symbolic"},
      {"other Windows encodings are not", {NameRecord{3, 10, 1033, 1, test::utf16be(u"Wide")}}, "/f/W.ttf", "W"},
      {"bad UTF-16 is passed over", {NameRecord{3, 1, 1033, 1, unpaired_surrogate}, windows_name(1, u"Good")},
       "a.ttf", "Good"},
      {"the walk stops at an unknown platform",
       {NameRecord{7, 1, 1033, 1, test::utf16be(u"Odd")}, windows_name(1, u"Unseen")}, "/f/Stopped.ttf", "Stopped"},
      {"a stem that is not UTF-8 gives Font", {}, "/f/\xFF\xFE.ttf", "Font"},
  };
  for (const auto& c : cases) {
    TestFont design;
    design.names = c.names;
    // The path matters only to the cases that fall back to the stem; the rest pass a plain
    // "a.ttf".
    EXPECT_EQ(usable(c.file, build_font(design)).name, c.expected) << c.what;
  }
}

TEST(FontNames, AStringOutsideTheTableEndsTheWalk) {
  // The table has a 6-byte header and 12-byte records with the string offset ten bytes in, so
  // index 16 is the high byte of the first record's offset, which goes from 0 to 0x7F00. The
  // family record behind it is intact.
  ByteVector table = test::name_table({windows_name(2, u"Bold"), windows_name(1, u"Inside")});
  // Point the first record's string far past the table's end.
  table[6 + 10] = 0x7F;
  // Assembled from single tables because build_font would write a correct name table of its own.
  const ByteVector font = test::sfnt_file({{"head", test::head_table(1000)},
                                          {"hhea", test::hhea_table(800, -200)},
                                          {"maxp", test::maxp_table(3)},
                                          {"name", table}});
  auto parsed = read_sfnt(Bytes(font.data(), font.size()));
  ASSERT_TRUE(parsed);
  // Skipping only the broken record would find "Inside", so an empty result shows that the walk
  // ended there.
  EXPECT_EQ(lookup_font_name(*parsed, 1), std::nullopt);
}

TEST(FontCoverage, FlagsComeFromTheCharacterMap) {
  // All letters share one glyph number, since coverage depends only on whether a letter maps to
  // something other than 0.
  const auto mapped = [](std::u32string_view text, unsigned glyph) {
    std::map<unsigned, unsigned> map;
    for (char32_t c : text) map[c] = glyph;
    return map;
  };
  auto arabic_only = mapped(kArabicTestLetters, 5);
  auto urdu_but_tteh = mapped(std::u32string(kArabicTestLetters) + std::u32string(kUrduTestLetters), 6);
  // U+0679 is a letter of Urdu that Arabic does not use, so losing it must clear the Urdu flag and
  // leave the Arabic one set.
  urdu_but_tteh.erase(0x0679);
  auto urdu_and_arabic = mapped(std::u32string(kArabicTestLetters) + std::u32string(kUrduTestLetters), 7);
  auto tteh_on_notdef = urdu_and_arabic;
  // Mapped, but to glyph 0, the missing glyph. The result must be the same as for the erased
  // letter.
  tteh_on_notdef[0x0679] = 0;
  const struct {
    const char* what;
    std::map<unsigned, unsigned> map;
    bool urdu, arabic, latin;
  } cases[] = {
      {"Naskh without Urdu letters", arabic_only, false, true, false},
      {"one Urdu letter missing", urdu_but_tteh, false, true, false},
      {"Urdu and Arabic", urdu_and_arabic, true, true, false},
      {"a letter on .notdef is missing", tteh_on_notdef, false, true, false},
      {"Latin only", mapped(kLatinTestLetters, 3), false, false, true},
      {"Latin without 9", mapped(U"AZaz0", 3), false, false, false},
  };
  for (const auto& c : cases) {
    TestFont design;
    design.cmap = {{3, 1, test::cmap_format4(c.map)}};
    const UserFontEntry entry = usable("a.ttf", build_font(design));
    EXPECT_EQ(std::tuple(entry.urdu, entry.arabic, entry.latin), std::tuple(c.urdu, c.arabic, c.latin)) << c.what;
  }
  // A font without a cmap is still accepted; it just covers no script.
  TestFont without_cmap;
  const UserFontEntry bare = usable("bare.ttf", build_font(without_cmap));
  EXPECT_FALSE(bare.urdu || bare.arabic || bare.latin);
  const ByteVector bare_bytes = build_font(without_cmap);
  // Empty text has no letter that could be missing, so even a font without a cmap covers it.
  EXPECT_TRUE(covers_text(*read_sfnt(Bytes(bare_bytes)), U""));
}

TEST(FontClassification, RefusalsNameTheReaderReason) {
  const std::string words = "These are a few words, not a font.";
  auto nastaliq = test::read_font_file(test::kNastaliq);
  // Keeps the 12-byte header, three whole 16-byte directory records and 5 bytes of the fourth, 65
  // bytes in all, so the directory ends before the table count in the header is met.
  ByteVector cut_in_directory(nastaliq.begin(), nastaliq.begin() + 12 + 16 * 3 + 5);
  test::Writer empty_collection;
  // A collection header that declares zero faces, so even face 0 is out of range although an
  // offset follows the count.
  empty_collection.tag("ttcf").u32(0x00010000).u32(0).u32(16);
  test::Writer tiny;
  // Two bytes are too few for the four-byte magic, so this gets the same reason as an empty file.
  tiny.u16(1);
  // The directory is written from the tables that remain, so the file is well formed apart from
  // the one absent table.
  const auto without = [](const std::string& missing) {
    std::vector<std::pair<std::string, ByteVector>> tables = {
        {"head", test::head_table(1000)}, {"hhea", test::hhea_table(800, -200)}, {"maxp", test::maxp_table(3)}};
    std::erase_if(tables, [&](const auto& t) { return t.first == missing; });
    return test::sfnt_file(tables);
  };
  const struct {
    const char* what;
    ByteVector bytes;
    std::string reason;
  } cases[] = {
      {"empty", {}, "unknown magic"},
      {"two bytes", tiny.bytes, "unknown magic"},
      {"text", ByteVector(words.begin(), words.end()), "unknown magic"},
      {"cut inside the table directory", cut_in_directory, "malformed font"},
      {"a collection of no fonts", empty_collection.bytes, "face index is out of bounds"},
      {"no head", without("head"), "the head table is missing or malformed"},
      {"no hhea", without("hhea"), "the hhea table is missing or malformed"},
      {"no maxp", without("maxp"), "the maxp table is missing or malformed"},
  };
  for (const auto& c : cases) {
    auto result = classify("/f/Broken.ttf", c.bytes);
    // Reading the text out of the variant would throw if the font had been accepted, so the case
    // has to stop here.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
    EXPECT_EQ(std::get<std::string>(result), "not a usable font (" + c.reason + ")") << c.what;
  }
}

// Needs the fonts installed at these paths, as read_font_file throws when one is missing. The list
// includes fonts with all three flags, with Arabic alone, with Latin alone and with Urdu and
// Arabic but no Latin.
TEST(FontClassification, DescribesRealFonts) {
  const struct {
    std::string path;
    std::string name;
    bool urdu, arabic, latin;
  } cases[] = {
      {"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf", "Amiri Bold", true, true, true},
      {"/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf", "Amiri Quran", false, true, false},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Serif", false, false, true},
      {"/usr/share/fonts/truetype/fonts-nafees/NafeesWeb.ttf", "Nafees", true, true, true},
      {test::kNastaliq, "Noto Nastaliq Urdu", true, true, false},
  };
  for (const auto& c : cases) {
    const auto bytes = test::read_font_file(c.path);
    const UserFontEntry entry = usable(c.path, bytes);
    EXPECT_EQ(entry.name, c.name) << c.path;
    EXPECT_EQ(std::tuple(entry.urdu, entry.arabic, entry.latin), std::tuple(c.urdu, c.arabic, c.latin)) << c.path;
    EXPECT_EQ(entry.size, bytes.size());
    EXPECT_EQ(entry.file, std::filesystem::path(c.path).filename().string());
  }
}

TEST(FontClassification, WritesTheEntryAsJsonInItsKeyOrder) {
  TestFont design;
  design.names = {windows_name(1, u"Amiri")};
  // The byte 0xFF can never occur in UTF-8, so this path is not valid text. The name record keeps
  // the display name independent of the stem.
  auto entry = usable("/f/\xFF-x.ttf", build_font(design));
  // A file name that is not UTF-8 is left empty rather than repaired.
  EXPECT_EQ(entry.file, "");
  const std::string json = to_json(entry).dump();
  // In the path the bad byte becomes U+FFFD, written as EF BF BD. Those bytes need an ordinary
  // literal between the raw ones, because escapes are not read inside raw strings. The comparison
  // is of the whole text, so a change in key order fails too.
  EXPECT_EQ(json, R"({"path":"/f/)"
                  "\xEF\xBF\xBD"
                  R"(-x.ttf","file":"","name":"Amiri","size":)" +
                      std::to_string(entry.size) + R"(,"urdu":false,"arabic":false,"latin":false})");
}

}  // namespace
}  // namespace varqel::fonts
