/*
 * Checks which byte sequences read_sfnt accepts as a font and the values it takes from the head,
 * hhea, maxp and OS/2 tables. Refusal shows as an empty optional. Real fonts prove that ordinary
 * files pass, while built or patched ones test a single limit or rule at a time, such as the
 * units-per-em range or the source of ascender and descender.
 */
#include "fonts/sfnt_font.h"

#include <gtest/gtest.h>

#include "fonts/font_files.h"
#include "fonts/test_font_builder.h"

namespace varqel::fonts {
namespace {

using test::build_font;
using test::ByteVector;
using test::TestFont;

std::optional<SfntFont> read(const ByteVector& bytes) { return read_sfnt(Bytes(bytes.data(), bytes.size())); }

TEST(SfntFont, ReadsRealFontsFromTheirFiles) {
  for (const auto& path : {test::kNastaliq, test::kNaskh, test::kLatinOnly}) {
    const auto bytes = test::read_font_file(path);
    const auto font = read(bytes);
    ASSERT_TRUE(font) << path;
    EXPECT_EQ(font->units_per_em, 1000) << path;
    EXPECT_GT(font->glyph_count, 100) << path;
    EXPECT_TRUE(font->table(table_tag("cmap"))) << path;
  }
}

TEST(SfntFont, RefusesBytesThatAreNotAFont) {
  const std::string text = "This is a plain text file, not a font at all.\n";
  const ByteVector text_bytes(text.begin(), text.end());
  auto truncated = test::read_font_file(test::kNaskh);
  // The first 200 bytes still begin like a font, but the table data they refer to is gone.
  truncated.resize(200);
  // The last case has the right version number and then stops, short of the 12-byte header.
  for (const ByteVector& bytes : {ByteVector{}, text_bytes, truncated, ByteVector{0, 1, 0, 0, 0, 0}}) {
    EXPECT_FALSE(read(bytes));
  }
}

// Both limits are tested from each side: 15 and 16, then 16384 and 16385.
TEST(SfntFont, AcceptsUnitsPerEmOnlyFrom16To16384) {
  const struct {
    unsigned units_per_em;
    bool accepted;
  } cases[] = {{0, false}, {10, false}, {15, false}, {16, true}, {1000, true}, {16384, true}, {16385, false}};
  for (const auto& c : cases) {
    TestFont design;
    design.units_per_em = c.units_per_em;
    EXPECT_EQ(read(build_font(design)).has_value(), c.accepted) << c.units_per_em;
  }
}

TEST(SfntFont, RefusesARealFontWhoseUnitsPerEmIsPatchedTo10) {
  const auto bytes = test::read_font_file(test::kNastaliq);
  // The patch leaves the font's checksums as they were. Accepting 16 first shows that the patch
  // itself does no harm, so the refusal of 10 comes from the value.
  EXPECT_TRUE(read(test::with_units_per_em(bytes, 16)));
  EXPECT_FALSE(read(test::with_units_per_em(bytes, 10)));
}

TEST(SfntFont, NeedsHeadHheaAndMaxp) {
  for (const std::string missing : {"head", "hhea", "maxp"}) {
    // Built from single tables because build_font puts in all three required ones.
    std::vector<std::pair<std::string, ByteVector>> tables = {
        {"head", test::head_table(1000)}, {"hhea", test::hhea_table(800, -200)}, {"maxp", test::maxp_table(3)}};
    std::erase_if(tables, [&](const auto& t) { return t.first == missing; });
    EXPECT_FALSE(read(test::sfnt_file(tables))) << missing;
  }
}

TEST(SfntFont, ReadsFaceZeroOfACollection) {
  test::Writer collection;
  // Tag, version, face count and one offset take four bytes each, so the header is 16 bytes long
  // and the face starts right after it.
  collection.tag("ttcf").u32(0x00010000).u32(1).u32(16);
  TestFont design;
  // Differs from the default 800, so the value read must come from this face.
  design.hhea_ascender = 777;
  // Table offsets inside a collection count from the start of the whole file, so the font has to
  // know that it begins at 16.
  collection.raw(build_font(design, 16));
  const auto font = read(collection.bytes);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->ascender, 777);
}

TEST(SfntFont, AscenderAndDescenderFollowTheOpenTypeRules) {
  // The hhea pair is used unless it is zero or OS/2 asks for its typographic pair, and that flag
  // counts only from version 4 on. With hhea at zero the typographic pair comes next, then the
  // Windows pair. The Windows descent is stored as a positive distance, so 400 becomes a descender
  // of -400. The OS/2 values are listed as version, flag, typographic pair, Windows pair.
  const struct {
    const char* name;
    int hhea_ascender, hhea_descender;
    bool with_os2;
    test::Os2Values os2;
    int ascender, descender;
  } cases[] = {
      {"hhea without OS/2", 900, -300, false, {}, 900, -300},
      {"hhea before OS/2", 900, -300, true, {4, false, 700, -250, 1100, 400}, 900, -300},
      {"typographic when asked for", 900, -300, true, {4, true, 700, -250, 1100, 400}, 700, -250},
      {"flag ignored before version 4", 900, -300, true, {3, true, 700, -250, 1100, 400}, 900, -300},
      {"typographic when hhea is 0", 0, 0, true, {4, false, 700, -250, 1100, 400}, 700, -250},
      {"Windows when both are 0", 0, 0, true, {4, false, 0, 0, 1100, 400}, 1100, -400},
      {"0 without OS/2", 0, 0, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    TestFont design;
    design.hhea_ascender = c.hhea_ascender;
    design.hhea_descender = c.hhea_descender;
    design.with_os2 = c.with_os2;
    design.os2 = c.os2;
    const auto font = read(build_font(design));
    ASSERT_TRUE(font) << c.name;
    EXPECT_EQ(font->ascender, c.ascender) << c.name;
    EXPECT_EQ(font->descender, c.descender) << c.name;
  }
}

}  // namespace
}  // namespace varqel::fonts
