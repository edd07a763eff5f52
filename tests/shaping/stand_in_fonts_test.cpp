// Characters a frame's font lacks are laid out in the program's stand-in fonts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fonts/font_files.h"
#include "shaping/layout_helpers.h"
#include "shaping/layout_text.h"
#include "shaping/shipped_stand_in_fonts.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

// Values of a glyph's "font" field: n means entry n - 1 of shipped_stand_in_fonts(), and a glyph
// without the field is in the frame's own font.
constexpr int kNaskhStandIn = 1;
constexpr int kInterfaceStandIn = 2;

// The file is read on the first call only, and the bytes live until the program ends, so requests
// can share them.
const std::vector<std::uint8_t>& nastaliq() {
  static const auto bytes = test::read_font_file(test::kNastaliq);
  return bytes;
}

LayoutRequest request(std::string_view text, fonts::Bytes font = nastaliq()) {
  LayoutRequest r;
  r.text = text;
  r.font_bytes = font;
  r.font_size = 24;
  r.frame_width = 900;
  return r;
}

// The glyphs whose cluster lies in the text's bytes [from, to), in the order laid out.
std::vector<nlohmann::json> glyphs_of(const nlohmann::json& layout, std::size_t from, std::size_t to) {
  std::vector<nlohmann::json> found;
  for (const auto& line : layout["lines"])
    for (const auto& glyph : line["glyphs"])
      if (glyph["cluster"] >= from && glyph["cluster"] < to) found.push_back(glyph);
  return found;
}

TEST(StandInFonts, TheProgramShipsANaskhAndTheInterfaceFont) {
  // The order matters as well as the count, since the font numbers above are positions in this
  // list. The count is fatal because entry 0 is read next.
  ASSERT_EQ(shipped_stand_in_fonts().size(), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(shipped_stand_in_fonts()[0].begin(), shipped_stand_in_fonts()[0].end()),
            test::read_font_file(test::kNaskh));
}

TEST(StandInFonts, EachLackingRunIsDrawnByTheFirstFontThatHasIt) {
  struct Case {
    const char* name;
    std::string text;
    std::string run;  // the part the frame's font lacks
    int font;
  };
  const std::vector<Case> cases = {
      {"Latin words inside Urdu", "یہ Urdu Press ہے", "Urdu Press", kInterfaceStandIn},
      {"an Arabic-script letter a Nastaliq lacks", "ڥلم سلام", "ڥ", kNaskhStandIn},
      {"Latin at the start of a line", "Press والے", "Press", kInterfaceStandIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = test::lay_out(request(c.text));
    EXPECT_FALSE(layout.contains("missing"));
    // Clusters are byte offsets, so the run is too: in the first case two letters of two bytes and
    // a space put it at 5, and its ten bytes end at 15.
    const std::size_t from = c.text.find(c.run);
    for (std::size_t at = from; at < from + c.run.size();) {
      const text::DecodedChar decoded = text::decode_utf8_at(c.text, at);
      const auto glyphs = glyphs_of(layout, at, at + decoded.length);
      // A space has no outline, so the checks for a glyph and a non-empty path are made for the
      // other characters only.
      if (decoded.value != U' ') {
        ASSERT_FALSE(glyphs.empty()) << "no glyph at byte " << at;
        for (const auto& glyph : glyphs) {
          EXPECT_NE(glyph["glyph_id"], 0) << "a missing-glyph box at byte " << at;
          EXPECT_EQ(glyph.value("font", 0), c.font) << "byte " << at;
          EXPECT_FALSE(glyph["path"].get<std::string>().empty()) << "byte " << at;
        }
      }
      at += decoded.length;
    }
    // The frame's own letters stay in its font.
    for (const auto& glyph : glyphs_of(layout, 0, from)) EXPECT_FALSE(glyph.contains("font"));
  }
}

TEST(StandInFonts, ALatinRunLooksAsItWouldInTheStandInItself) {
  const std::string text = "اردو Press";
  const auto mixed = test::lay_out(request(text));
  const auto own = shipped_stand_in_fonts()[kInterfaceStandIn - 1];
  const auto alone = test::lay_out(request("Press", own));
  // The same five letters have clusters 9 to 13 here, after four two-byte letters and a space, but
  // 0 to 4 when laid out alone.
  const auto run = glyphs_of(mixed, text.find("Press"), text.size());
  const auto reference = glyphs_of(alone, 0, 5);
  ASSERT_EQ(run.size(), reference.size());
  // The run stands elsewhere in the mixed line, so the distance between the two first glyphs is
  // taken off before the positions are compared.
  const float shift = run[0]["pen_x"].get<float>() - reference[0]["pen_x"].get<float>();
  for (std::size_t i = 0; i < run.size(); ++i) {
    EXPECT_EQ(run[i]["glyph_id"], reference[i]["glyph_id"]);
    // Advances are counted in the frame font's units: each glyph may be off by half of one.
    EXPECT_NEAR(run[i]["pen_x"].get<float>() - shift, reference[i]["pen_x"].get<float>(), 0.1f) << i;
  }
  // The Latin run is at the line's left end and the Urdu word to its right, not on top of it.
  const auto urdu = glyphs_of(mixed, 0, text.find(' '));
  // The last Latin glyph is the run's rightmost, so an Urdu glyph beyond its pen position is
  // beyond the start of every Latin glyph.
  for (const auto& glyph : urdu) EXPECT_GT(glyph["pen_x"].get<float>(), run.back()["pen_x"].get<float>());
}

TEST(StandInFonts, CharactersNoFontHasAreNamedAndDrawNoBox) {
  const std::string text = "دل ☃ ☃ 😀";
  const auto layout = test::lay_out(request(text));
  // The snowman occurs twice in the text but is listed once.
  EXPECT_EQ(layout["missing"], nlohmann::json({0x2603, 0x1F600}));
  for (const auto& glyph : glyphs_of(layout, text.find("☃"), text.size())) {
    // Glyph 0 is a font's missing-glyph box. It may stay in the layout as long as its path is
    // empty.
    if (glyph["glyph_id"] == 0) {
      EXPECT_EQ(glyph["path"], "");
    }
  }
}

TEST(StandInFonts, TextTheFontCoversGetsTheSameAnswerAsWithoutStandIns) {
  for (const std::string text : {"سال 2024 میں ہم نے یہ کتاب لکھی، دلِ ناداں تجھے ہوا کیا ہے؟\nدوسری سطر ۱۲۵۰", ""}) {
    // Justified lines in a narrow frame, with a line break, vowel marks and two kinds of digits,
    // exercise much of the layout; the empty text is the other extreme.
    LayoutRequest plain = request(text);
    plain.align = "justify";
    plain.frame_width = 300;
    const auto without = lay_out_text(plain);
    ASSERT_TRUE(without.has_value());
    // Comparing the whole JSON text also catches an added "font" or "missing" field.
    EXPECT_EQ(answer_layout(plain).body, layout_result_json(*without));
  }
}

}  // namespace
}  // namespace varqel::shaping
