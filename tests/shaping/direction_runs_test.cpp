#include "shaping/direction_runs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <raqm.h>

#include "fonts/font_files.h"
#include "shaping/layout_helpers.h"

namespace varqel::shaping {
namespace {

struct Placed {
  std::uint32_t glyph;
  std::uint32_t cluster;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) { return out << p.glyph << "@" << p.cluster; }

// libraqm's visual order of the text as one line, paragraph direction from the text.
std::vector<Placed> raqm_order(const std::string& font_path, const std::string& text) {
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  EXPECT_EQ(FT_New_Face(library, font_path.c_str(), 0, &face), 0);
  FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
  raqm_t* layout = raqm_create();
  raqm_set_text_utf8(layout, text.data(), text.size());
  raqm_set_freetype_face(layout, face);
  raqm_set_par_direction(layout, RAQM_DIRECTION_DEFAULT);
  raqm_set_language(layout, "und", 0, text.size());
  EXPECT_TRUE(raqm_layout(layout));
  std::size_t count = 0;
  raqm_glyph_t* glyphs = raqm_get_glyphs(layout, &count);
  std::vector<Placed> order;
  for (std::size_t i = 0; i < count; ++i) order.push_back({glyphs[i].index, glyphs[i].cluster});
  raqm_destroy(layout);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return order;
}

TEST(MixedDirectionLines, ComeOutInTheSameVisualOrderAsLibraqm) {
  for (const auto& path : {test::kNaskh, test::kNastaliq}) {
    const auto font = test::read_font_file(path);
    for (const std::string text : {"سال 2024 میں", "کتاب Urdu ہے", "قیمت ۱۲۳۴ روپے", "Urdu میں لکھیں 12 بار",
                                   "(سال) 2024!", "نمبر 3.14 اور 1,000"}) {
      LayoutRequest r;
      r.text = text;
      r.font_bytes = font;
      r.font_size = 24;
      r.frame_width = 2000;
      // Glyph ids as the font itself gives them: Naskh's missing-glyph boxes for Latin included.
      const auto lines = test::lay_out_in_own_font(r)["lines"];
      ASSERT_EQ(lines.size(), 1u) << text;
      std::vector<Placed> ours;
      for (const auto& g : lines[0]["glyphs"]) ours.push_back({g["glyph_id"], g["cluster"]});
      EXPECT_EQ(ours, raqm_order(path, text)) << path << ": " << text;
    }
  }
}

TEST(DirectionRuns, SplitALineIntoRunsInVisualOrder) {
  const struct {
    std::string text;
    bool rtl;
    std::vector<std::pair<std::string, bool>> runs;  // visual order: (text, rtl)
  } cases[] = {
      {"", false, {}},
      {"abc", false, {{"abc", false}}},
      {"اب", true, {{"اب", true}}},
      {"اب 12 ج", true, {{" ج", true}, {"12", false}, {"اب ", true}}},
      {"ab اب cd", false, {{"ab ", false}, {"اب", true}, {" ", false}, {"cd", false}}},
      {"12 اب", true, {{" اب", true}, {"12", false}}},
  };
  for (const auto& c : cases) {
    const DirectionRuns runs = split_direction_runs(c.text);
    EXPECT_EQ(runs.rtl, c.rtl) << c.text;
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& run : runs.visual) got.push_back({c.text.substr(run.start, run.end - run.start), run.rtl});
    EXPECT_EQ(got, c.runs) << c.text;
  }
}

}  // namespace
}  // namespace varqel::shaping
