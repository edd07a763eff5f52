/*
 * Checks how characters are turned into glyph numbers through a font's cmap table. One test
 * compares glyph_for_char with HarfBuzz over real fonts; the others build small fonts around
 * handmade subtables and go through look_up. Together they cover the subtable formats, the choice
 * between several subtables and a subtable that is cut short. No mapping is expected as an empty
 * optional, not as glyph 0.
 */
#include "fonts/cmap.h"

#include <gtest/gtest.h>
#include <hb.h>

#include "fonts/font_files.h"
#include "fonts/test_font_builder.h"

namespace varqel::fonts {
namespace {

using test::build_font;
using test::ByteVector;
using test::CmapEntry;
using test::TestFont;

// Wraps the subtables in an otherwise complete font and reads it back, so a lookup takes the same
// path as for a real file. An empty list gives a font with no cmap table at all.
std::optional<std::uint32_t> look_up(const std::vector<CmapEntry>& cmap, char32_t c) {
  TestFont design;
  design.cmap = cmap;
  const ByteVector bytes = build_font(design);
  const auto font = read_sfnt(Bytes(bytes.data(), bytes.size()));
  EXPECT_TRUE(font);
  return glyph_for_char(*font, c);
}

TEST(Cmap, AgreesWithHarfBuzzOnRealFonts) {
  for (const auto& path : {test::kNastaliq, test::kNaskh, test::kLatinOnly}) {
    const auto bytes = test::read_font_file(path);
    const auto font = read_sfnt(Bytes(bytes.data(), bytes.size()));
    ASSERT_TRUE(font);
    // The blob borrows the bytes and has no destroy callback, so the vector must outlive it.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* hb = hb_font_create(face);
    int mapped = 0;
    // Goes through the whole Basic Multilingual Plane, unmapped characters and surrogates
    // included, so false matches are caught as well as missing ones.
    for (char32_t c = 0; c < 0x10000; ++c) {
      hb_codepoint_t expected = 0;
      const bool found = hb_font_get_nominal_glyph(hb, c, &expected);
      const auto glyph = glyph_for_char(*font, c);
      // Glyph 0 is the missing glyph, so a lookup that returns it counts as not found, the same as
      // an empty result.
      ASSERT_EQ(found, glyph.has_value() && *glyph != 0) << path << " U+" << std::hex << unsigned(c);
      if (found) {
        ++mapped;
        ASSERT_EQ(*glyph, expected) << path << " U+" << std::hex << unsigned(c);
      }
    }
    // Without this the loop would also pass if both sides found nothing.
    EXPECT_GT(mapped, 200) << path;
    hb_font_destroy(hb);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
}

// Expected glyphs follow from each format's arithmetic. In format 2, 0x8141 has the low byte 0x41,
// one past the first low byte 0x40, which picks 202. In format 12, 0x1F602 is two past its group's
// start, giving 400 + 2 = 402, while format 13 gives 10 for its whole group. The character 0x141
// ends in the byte of 'A', so a format 0 lookup that dropped the high bits would wrongly find 7.
TEST(Cmap, ReadsEveryFormatItKnows) {
  const struct {
    const char* name;
    ByteVector subtable;
    char32_t character;
    std::optional<std::uint32_t> glyph;
  } cases[] = {
      {"format 0", test::cmap_format0({{'A', 7}}), 'A', 7},
      {"format 0 beyond one byte", test::cmap_format0({{'A', 7}}), 0x141, std::nullopt},
      {"format 2 single byte", test::cmap_format2(0x81, 0x40, {201, 202, 203}), 'B', 100 + ('B' - 0x20)},
      {"format 2 two bytes", test::cmap_format2(0x81, 0x40, {201, 202, 203}), 0x8141, 202},
      {"format 2 lead byte alone", test::cmap_format2(0x81, 0x40, {201, 202, 203}), 0x81, std::nullopt},
      {"format 2 unknown lead", test::cmap_format2(0x81, 0x40, {201, 202, 203}), 0x8241, std::nullopt},
      {"format 4", test::cmap_format4({{0x0628, 42}, {0x0640, 43}}), 0x0640, 43},
      {"format 4 gap", test::cmap_format4({{0x0628, 42}, {0x0640, 43}}), 0x0630, std::nullopt},
      {"format 6", test::cmap_format6(0x30, {10, 11, 12}), 0x32, 12},
      {"format 6 past the end", test::cmap_format6(0x30, {10, 11, 12}), 0x33, std::nullopt},
      {"format 10", test::cmap_format10(0x1F600, {50, 51}), 0x1F601, 51},
      {"format 12", test::cmap_grouped(12, {{0x0600, 0x06FF, 10}, {0x1F600, 0x1F64F, 400}}), 0x1F602, 402},
      {"format 13", test::cmap_grouped(13, {{0x0600, 0x06FF, 10}}), 0x0640, 10},
      {"format 12 outside the groups", test::cmap_grouped(12, {{0x0600, 0x06FF, 10}}), 0x0700, std::nullopt},
  };
  // Platform 0 with encoding 3 is a Unicode subtable, so only the format differs between the
  // cases.
  for (const auto& c : cases) EXPECT_EQ(look_up({{0, 3, c.subtable}}, c.character), c.glyph) << c.name;
}

// The first subtable that maps the character wins, and one that lacks it passes the search on: 'B'
// is absent from the first and found as 3 in the second. Encoding 3/10 counts only with a format
// that suits it, so format 4 there gives nothing while format 12 gives 'B' the glyph 9 + 1 = 10.
TEST(Cmap, TakesOnlyUnicodeSubtablesInStoredOrder) {
  const auto first = test::cmap_format4({{'A', 1}});
  const auto second = test::cmap_format4({{'A', 2}, {'B', 3}});
  const auto wide = test::cmap_grouped(12, {{'A', 'B', 9}});
  // Format 8 and 14 headers: passed over whatever they hold.
  ByteVector format8 = test::Writer().u16(8).u16(0).u32(16).u32(0).u32(0).bytes;
  ByteVector format14 = test::Writer().u16(14).u32(10).u32(0).bytes;
  const struct {
    const char* name;
    std::vector<CmapEntry> cmap;
    char32_t character;
    std::optional<std::uint32_t> glyph;
  } cases[] = {
      {"first of two Unicode subtables", {{3, 1, first}, {0, 3, second}}, 'A', 1},
      {"stored order, not platform order", {{3, 1, second}, {0, 3, first}}, 'A', 2},
      {"falls through to a later subtable", {{0, 3, first}, {3, 1, second}}, 'B', 3},
      {"Macintosh platform ignored", {{1, 0, first}}, 'A', std::nullopt},
      {"Windows symbol encoding ignored", {{3, 0, first}}, 'A', std::nullopt},
      {"3/10 in format 4 maps nothing", {{3, 10, first}}, 'A', std::nullopt},
      {"3/10 in format 12", {{3, 10, wide}}, 'B', 10},
      {"formats 8 and 14 passed over", {{0, 5, format14}, {3, 1, format8}, {3, 1, second}}, 'B', 3},
      {"no subtables", {}, 'A', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(look_up(c.cmap, c.character), c.glyph) << c.name;
}

TEST(Cmap, ATruncatedSubtableMapsNothing) {
  auto subtable = test::cmap_format4({{0x0628, 42}});
  // The whole subtable is 32 bytes: a 14-byte header, 4 bytes of end codes, 2 of padding and the
  // other arrays. Cutting at 20 removes everything from the start codes on, while the length field
  // still says 32.
  subtable.resize(20);
  EXPECT_EQ(look_up({{3, 1, subtable}}, 0x0628), std::nullopt);
}

}  // namespace
}  // namespace varqel::fonts
