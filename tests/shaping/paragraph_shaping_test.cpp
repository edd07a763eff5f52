#include "shaping/paragraph_shaping.h"

#include <gtest/gtest.h>

#include "bench/urdu_prose.h"
#include "fonts/font_files.h"
#include "shaping/layout_text.h"
#include "shaping/line_shaping.h"

namespace varqel::shaping {
namespace {

const std::string kMixed =
    "سال 2024 میں کتاب Urdu ہے اور قیمت ۱۲۳۴ روپے تھی۔ (نوٹ: یہ 3.14 نہیں) بلکہ 1,000 ہے!\n"
    "Latin words, then اردو الفاظ, then 42 again.\n"
    "  دو  خالی  جگہیں  اور  ٹیب\tکے  ساتھ  \n"
    "\n"
    "بہت_لمبا_لفظ_جو_ایک_سطر_میں_نہیں_سماتا_بلکہ_پوری_چوڑائی_سے_باہر_نکل_جاتا_ہے_اور_پھر_بھی_ختم_نہیں_ہوتا";

TEST(ParagraphShaping, GivesTheSameLinesAndWidthsAsShapingEachPartAlone) {
  const auto bytes = test::read_font_file(test::kNastaliq);
  const auto font = LoadedFont::load(bytes);
  const float scale = font->scale_for(24);
  const std::string_view paragraph = "سال 2024 میں کتاب Urdu ہے اور قیمت ۱۲۳۴ روپے تھی";
  const ParagraphShaping shaping(*font, paragraph, scale);
  std::vector<std::size_t> word_starts = {0}, word_ends;
  for (std::size_t at = 0; at < paragraph.size(); ++at)
    if (paragraph[at] == ' ') {
      word_ends.push_back(at);
      word_starts.push_back(at + 1);
    }
  word_ends.push_back(paragraph.size());
  for (std::size_t start : word_starts)
    for (std::size_t end : word_ends)
      if (start < end) {
        const std::string_view part = paragraph.substr(start, end - start);
        EXPECT_EQ(shaping.width(start, end), measure_text_width(*font, part, scale)) << part;
        const ShapedLine alone = shape_line(*font, part);
        const ShapedLine read = shaping.line(start, end);
        EXPECT_EQ(read.rtl, alone.rtl) << part;
        EXPECT_EQ(read.advance, alone.advance) << part;
        ASSERT_EQ(read.glyphs.size(), alone.glyphs.size()) << part;
        for (std::size_t i = 0; i < read.glyphs.size(); ++i) {
          EXPECT_EQ(read.glyphs[i].glyph_id, alone.glyphs[i].glyph_id) << part << " #" << i;
          EXPECT_EQ(read.glyphs[i].cluster, alone.glyphs[i].cluster) << part << " #" << i;
          EXPECT_EQ(read.glyphs[i].x_advance, alone.glyphs[i].x_advance) << part << " #" << i;
          EXPECT_EQ(read.glyphs[i].x_offset, alone.glyphs[i].x_offset) << part << " #" << i;
          EXPECT_EQ(read.glyphs[i].y_offset, alone.glyphs[i].y_offset) << part << " #" << i;
        }
      }
}

// The fast line breaking must answer exactly what shaping every candidate anew answers.
TEST(ParagraphShaping, LayoutAnswersAreIdenticalToReshapingEveryLine) {
  int compared = 0;
  for (const auto& path : {test::kNastaliq, test::kNaskh}) {
    const auto font = test::read_font_file(path);
    for (const std::string_view text : {test::kUrduProse, std::string_view(kMixed)}) {
      for (const float width : {120.0f, 260.0f, 433.5f, 600.0f}) {
        for (const char* align : {"justify", "right"}) {
          const LayoutRequest request{text, font, 24, width, std::string(align), std::nullopt, std::nullopt,
                                      std::nullopt};
          const auto fast = lay_out_text(request, TrialWidths::reuse_paragraph_shaping);
          const auto plain = lay_out_text(request, TrialWidths::reshape_each_candidate);
          ASSERT_TRUE(fast && plain);
          EXPECT_EQ(layout_result_json(*fast), layout_result_json(*plain)) << path << " " << width << " " << align;
          ++compared;
        }
      }
    }
  }
  EXPECT_EQ(compared, 32);
}

}  // namespace
}  // namespace varqel::shaping
