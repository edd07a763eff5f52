/*
 * Compares the JSON that shape_text answers with what HarfBuzz's hb-shape tool prints for the same
 * font and text, and checks the guessed direction, the glyph order and the refusal of unusable
 * fonts. Both sides are parsed to JSON first, ours by `shape` and the tool's by `hb_shape`, which
 * needs hb-shape on the PATH. The tool counts in font units, so its numbers are scaled to the font
 * size before they are compared.
 */
#include "shaping/shape_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fonts/font_files.h"
#include "fonts/sfnt_font.h"
#include "shaping/run_program.h"

namespace varqel::shaping {
namespace {

using framework::InvokeAnswer;

nlohmann::json shape(const std::string& text, const std::vector<std::uint8_t>& font, float size) {
  const InvokeAnswer answer = shape_text(text, font, size);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  return nlohmann::json::parse(answer.body);
}

nlohmann::json hb_shape(const std::string& font_path, const std::string& text, const char* shapers = nullptr) {
  // Without glyph names "g" is the numeric glyph id, and with UTF-8 clusters "cl" is a byte
  // offset, so both can be compared directly with our fields.
  std::vector<std::string> arguments = {"hb-shape", "--output-format=json", "--no-glyph-names", "--utf8-clusters",
                                        "--language=und"};
  if (shapers) arguments.push_back(std::string("--shapers=") + shapers);
  arguments.push_back(font_path);
  arguments.push_back(text);
  return nlohmann::json::parse(test::run_program(arguments));
}

TEST(ShapeText, MatchesHbShapeGlyphForGlyph) {
  const float size = 24;
  for (const auto& path : {test::kNastaliq, test::kGraphite}) {
    const auto font = test::read_font_file(path);
    // Pixels per font unit: at size 24 an em of 1000 units would give 0.024, and an advance of 500
    // units would be 12.
    const float scale = size / static_cast<float>(fonts::read_sfnt(fonts::Bytes(font.data(), font.size()))->units_per_em);
    for (const std::string text : {"پاکستان میں اردو بولی جاتی ہے۔", "کتاب", "2024 سال", "Urdu"}) {
      const auto ours = shape(text, font, size);
      const auto reference = hb_shape(path, text);
      // Fatal on purpose, because the loop below indexes both lists with the reference's length.
      ASSERT_EQ(ours["glyphs"].size(), reference.size()) << path << " " << text;
      float total = 0;
      for (std::size_t i = 0; i < reference.size(); ++i) {
        const auto& g = ours["glyphs"][i];
        const auto& r = reference[i];
        EXPECT_EQ(g["glyph_id"], r["g"]) << text << " glyph " << i;
        EXPECT_EQ(g["cluster"], r["cl"]) << text << " glyph " << i;
        // Exact equality holds only while shape_text's result rounds to the same float as units
        // times scale; only the summed total below gets a tolerance.
        EXPECT_EQ(g["x_advance"].get<float>(), r["ax"].get<int>() * scale) << text << " glyph " << i;
        EXPECT_EQ(g["y_advance"].get<float>(), r["ay"].get<int>() * scale) << text << " glyph " << i;
        EXPECT_EQ(g["x_offset"].get<float>(), r["dx"].get<int>() * scale) << text << " glyph " << i;
        EXPECT_EQ(g["y_offset"].get<float>(), r["dy"].get<int>() * scale) << text << " glyph " << i;
        total += g["x_advance"].get<float>();
      }
      EXPECT_NEAR(ours["total_advance"].get<float>(), total, 0.01) << text;
    }
  }
  // The Graphite font comes out otherwise when only the OpenType shaper may run.
  EXPECT_NE(hb_shape(test::kGraphite, "کتاب"), hb_shape(test::kGraphite, "کتاب", "ot"));
}

TEST(ShapeText, GuessesTheDirectionFromTheTextsFirstScript) {
  const auto font = test::read_font_file(test::kNastaliq);
  const struct {
    std::string text;
    bool rtl;
  } cases[] = {{"", false}, {"Urdu", false}, {"اردو", true}, {"2024، سال", true}, {"(12) کتاب", true}};
  // Digits, brackets and the Arabic comma belong to no single script, so "2024، سال" is decided by
  // its first letter, س. With no letter at all the answer is left to right.
  for (const auto& c : cases) EXPECT_EQ(shape(c.text, font, 20)["rtl"], c.rtl) << c.text;
  const auto empty = shape("", font, 20);
  EXPECT_TRUE(empty["glyphs"].empty());
  EXPECT_EQ(empty["total_advance"], 0);
  EXPECT_EQ(empty.dump().substr(0, 11), "{\"glyphs\":[");
}

TEST(ShapeText, GlyphsComeLeftToRightForRightToLeftText) {
  const auto font = test::read_font_file(test::kNastaliq);
  const auto glyphs = shape("کتاب", font, 20)["glyphs"];
  ASSERT_FALSE(glyphs.empty());
  // The leftmost glyph is the end of the word.
  EXPECT_EQ(glyphs.front()["cluster"], 6);
  // Each of the four letters takes two bytes, so they start at 0, 2, 4 and 6: the last letter is
  // leftmost and the first, at byte 0, is rightmost.
  EXPECT_EQ(glyphs.back()["cluster"], 0);
}

TEST(ShapeText, RefusesBytesThatAreNotAFont) {
  const std::string text = "plain text, not a font";
  // An otherwise real font whose em is under the 16 units OpenType asks for; it must get the same
  // answer as no bytes and plain text.
  const auto tiny_em = test::with_units_per_em(test::read_font_file(test::kNastaliq), 10);
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(text.begin(), text.end()), tiny_em}) {
    const InvokeAnswer answer = shape_text("کتاب", bytes, 20);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, "Failed to parse font (not a valid ttf/otf)");
  }
}

}  // namespace
}  // namespace varqel::shaping
