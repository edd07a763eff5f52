#include "shaping/glyph_outline.h"

#include <gtest/gtest.h>

#include <regex>

#include "fonts/cmap.h"
#include "fonts/font_files.h"
#include "shaping/run_program.h"

namespace varqel::shaping {
namespace {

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
    static const std::regex shape(R"(((M|L)-?\d+\.\d\d -?\d+\.\d\d|Q(-?\d+\.\d\d ){3}-?\d+\.\d\d|Z)+)");
    EXPECT_TRUE(std::regex_match(path, shape)) << path;
    EXPECT_EQ(path.front(), 'M');
    EXPECT_NE(path.find('Q'), std::string::npos) << "TrueType outlines are quadratic";

    // All points of a TrueType outline lie in the glyph's box, which HarfBuzz reports.
    hb_glyph_extents_t extents;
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

}  // namespace
}  // namespace varqel::shaping
