/*
 * Checks the SVG path text that a glyph's outline is written as, for quadratic TrueType and cubic
 * CFF fonts. The tests load a font, look a character up, and compare the path with an independent
 * source: HarfBuzz's glyph box, a fixed string, or a path rebuilt one number at a time.
 * Throughout, x grows from the origin and y is subtracted from it, because font units point up and
 * frame pixels down.
 */
#include "shaping/glyph_outline.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "fonts/cmap.h"
#include "fonts/font_files.h"
#include "shaping/number_text.h"
#include "shaping/run_program.h"

namespace varqel::shaping {
namespace {

// Returns the numbers in path order, so x and y alternate. Exactly two decimals are matched, which
// also splits "20.00L15.00" correctly without looking at the letter.
std::vector<float> numbers_in(const std::string& path) {
  std::vector<float> numbers;
  static const std::regex number(R"(-?\d+\.\d\d)");
  for (auto it = std::sregex_iterator(path.begin(), path.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stof(it->str()));
  return numbers;
}

TEST(GlyphPath, DrawsTheOutlineInFramePixelsWithTwoDecimals) {
  const auto bytes = test::read_font_file(test::kNaskh);
  const auto font = LoadedFont::load(bytes);
  ASSERT_TRUE(font);
  const float scale = 30.0f / 1000;
  const OutlinePlacement at{100.0f, 200.0f, scale};
  for (char32_t c : {U'\u0628', U'\u0647', U'\u0661', U'\u06F4'}) {
    const auto glyph = fonts::glyph_for_char(font->tables(), c);
    ASSERT_TRUE(glyph);
    const std::string path = glyph_path(*font, *glyph, at);
    // `regex_match` must cover the whole path. M and L take one point, Q two and Z none; C is not
    // allowed, so a cubic command would fail here.
    static const std::regex shape(R"(((M|L)-?\d+\.\d\d -?\d+\.\d\d|Q(-?\d+\.\d\d ){3}-?\d+\.\d\d|Z)+)");
    EXPECT_TRUE(std::regex_match(path, shape)) << path;
    EXPECT_EQ(path.front(), 'M');
    EXPECT_NE(path.find('Q'), std::string::npos) << "TrueType outlines are quadratic";

    // All points of a TrueType outline lie in the glyph's box, which HarfBuzz reports.
    hb_glyph_extents_t extents;
    // HarfBuzz measures with y upwards: `y_bearing` is the top edge and `height` is normally
    // negative. The top therefore becomes the smallest y in the frame: a bearing of 700 gives 200
    // - 700 * 0.03 = 179.
    ASSERT_TRUE(hb_font_get_glyph_extents(font->hb(), *glyph, &extents));
    const auto numbers = numbers_in(path);
    float min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
      min_x = std::min(min_x, numbers[i]);
      max_x = std::max(max_x, numbers[i]);
      min_y = std::min(min_y, numbers[i + 1]);
      max_y = std::max(max_y, numbers[i + 1]);
    }
    EXPECT_NEAR(min_x, 100 + extents.x_bearing * scale, 0.011);
    EXPECT_NEAR(max_x, 100 + (extents.x_bearing + extents.width) * scale, 0.011);
    EXPECT_NEAR(min_y, 200 - extents.y_bearing * scale, 0.011);
    EXPECT_NEAR(max_y, 200 - (extents.y_bearing + extents.height) * scale, 0.011);
  }
}

TEST(GlyphPath, IsEmptyForAGlyphWithoutOutline) {
  const auto bytes = test::read_font_file(test::kNaskh);
  const auto font = LoadedFont::load(bytes);
  const auto space = fonts::glyph_for_char(font->tables(), U' ');
  ASSERT_TRUE(space);
  EXPECT_EQ(glyph_path(*font, *space, {10, 10, 0.02f}), "");
}

TEST(GlyphPath, CffOutlinesAreCubicAndClosedBackToTheirStart) {
  const std::string path = ::testing::TempDir() + "varqel-test-cff.otf";
  // Writes the font to the temporary path, so it has to come before the file is read.
  test::run_program({"/usr/bin/python3", VARQEL_MAKE_CFF_FONT, path});
  const auto bytes = test::read_font_file(path);
  const auto font = LoadedFont::load(bytes);
  ASSERT_TRUE(font);
  const auto glyph = fonts::glyph_for_char(font->tables(), U'a');
  ASSERT_TRUE(glyph);
  // Font units × 0.01 from the origin (10, 20), y turned downwards.
  EXPECT_EQ(glyph_path(*font, *glyph, {10.0f, 20.0f, 0.01f}),
            "M11.00 20.00L15.00 20.00C15.00 18.00 14.00 17.00 13.00 17.00L11.00 17.00L11.00 20.00Z");
}

// Paths are written from coordinates placed several at a time: every number must be the one
// placing that coordinate alone gives, also where the text goes the long way (whole parts of
// five digits, signs, negative zero) and for outlines of any number of points.
TEST(GlyphPath, EachNumberIsItsCoordinatePlacedAlone) {
  const auto bytes = test::read_font_file(test::kNaskh);
  const auto font = LoadedFont::load(bytes);
  ASSERT_TRUE(font);
  // The origins pick the awkward texts: from 9990 a coordinate of 400 adds 12 and crosses into
  // five digits, a y of -0 stays negative zero at coordinate 0, and 3e38 is so near the largest
  // float that adding a coordinate does not change it.
  const OutlinePlacement placements[] = {
      {100.0f, 200.0f, 0.024f},    {0.0f, 0.0f, 0.024f},       {-0.0f, -0.0f, 1.0f / 3},
      {-37.5f, 12.345f, 0.0281f},  {9990.0f, 9999.0f, 0.03f},  {123456.7f, -98765.4f, 0.5f},
      {0.001f, -0.004f, 1e-6f},    {3e38f, -3e38f, 0.024f},
  };
  // The slow and simple version: one coordinate at a time through `append_two_decimals`. `next`
  // runs on across commands, since the coordinates form one flat list.
  const auto reference = [&](std::uint32_t glyph, const OutlinePlacement& at) {
    const GlyphOutline& outline = font->outline(glyph);
    std::string path;
    std::size_t next = 0;
    for (const char command : outline.commands) {
      path += command;
      const int points = command == 'M' || command == 'L' ? 1 : command == 'Q' ? 2 : command == 'C' ? 3 : 0;
      for (int point = 0; point < points; ++point, next += 2) {
        // A space separates the points of one command, but none follows the letter: "Q1.00 2.00
        // 3.00 4.00".
        if (point > 0) path += ' ';
        append_two_decimals(path, at.origin_x + outline.coordinates[next] * at.scale);
        path += ' ';
        append_two_decimals(path, at.origin_y - outline.coordinates[next + 1] * at.scale);
      }
    }
    return path;
  };
  // Holds remainders, not counts: 26 coordinates are 13 points and give 1. All four must turn up
  // among the sampled glyphs, so that leftovers of each size after groups of four points are
  // tried.
  std::set<std::size_t> point_counts;
  for (std::uint32_t glyph = 0; glyph < font->tables().glyph_count; glyph += 7) {
    point_counts.insert(font->outline(glyph).coordinates.size() / 2 % 4);
    for (const OutlinePlacement& at : placements)
      ASSERT_EQ(glyph_path(*font, glyph, at), reference(glyph, at)) << "glyph " << glyph << " at " << at.origin_x;
  }
  EXPECT_EQ(point_counts.size(), 4u) << "outlines of every number of points modulo four";
}

}  // namespace
}  // namespace varqel::shaping
