/*
 * Lays texts out and checks the answer, mostly as parsed JSON, against numbers worked out by hand
 * or widths measured apart from the layout. The fixture supplies a Nastaliq font at 24 px, a
 * request with just text, font, size and frame width set, and a way to measure a string in one
 * piece; a test then changes the optional fields it is about. The tests outside the fixture check
 * first-baseline arithmetic, refused fonts and what is kept between calls. Many expected values
 * rest on two defaults: a pad of 10 and an advance of 2.1 times the font size.
 */
#include "shaping/layout_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fonts/font_files.h"
#include "fonts/test_font_builder.h"
#include "shaping/layout_helpers.h"
#include "shaping/line_shaping.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

using test::lay_out;
using test::number;

class LayoutText : public ::testing::Test {
 protected:
  const std::vector<std::uint8_t> font = test::read_font_file(test::kNastaliq);
  // Noto Nastaliq Urdu: ascender 1904 of 1000 units.
  const float size = 24;
  // 45.696 px. The 24 is written out again here, so a change of size has to be made in both
  // places.
  const float ascent = 1904 * (24.0f / 1000);

  LayoutRequest request(std::string_view text, float frame_width = 600) const {
    LayoutRequest r;
    r.text = text;
    r.font_bytes = font;
    r.font_size = size;
    r.frame_width = frame_width;
    return r;
  }

  float width_of(std::string_view text) const {
    const auto loaded = LoadedFont::load(font);
    return measure_text_width(*loaded, text, loaded->scale_for(size));
  }
};

// Used height is pad, ascent and one advance per line, less the font size, plus pad again. With an
// advance of 50.4 the empty text gives 10 + 45.696 + 50.4 - 24 + 10 = 92.096; the line feed makes
// two empty paragraphs and adds another 50.4.
TEST_F(LayoutText, EmptyTextAndALoneLineFeedTakeOneAndTwoLineAdvances) {
  const float advance = 2.1f * size;
  const auto empty = lay_out(request(""));
  EXPECT_TRUE(empty["lines"].empty());
  EXPECT_FLOAT_EQ(number(empty["used_height"]), 10 + ascent + advance - size + 10);
  EXPECT_EQ(empty["rtl"], true);
  const auto line_feed = lay_out(request("\n"));
  EXPECT_TRUE(line_feed["lines"].empty());
  EXPECT_FLOAT_EQ(number(line_feed["used_height"]), 10 + ascent + 2 * advance - size + 10);
}

TEST_F(LayoutText, KeepsSpacesBetweenAndAfterWordsButNotBefore) {
  const struct {
    std::string text;
    std::string laid_as;
  } cases[] = {
      {" کتاب", "کتاب"},
      {"   کتاب ہے", "کتاب ہے"},
      {"کتاب  ہے", "کتاب  ہے"},
      {"کتاب ", "کتاب "},
  };
  for (const auto& c : cases) {
    const auto result = lay_out(request(c.text));
    ASSERT_EQ(result["lines"].size(), 1u) << c.text;
    EXPECT_FLOAT_EQ(number(result["lines"][0]["width"]), width_of(c.laid_as)) << c.text;
  }
  EXPECT_GT(width_of("کتاب  ہے"), width_of("کتاب ہے"));
}

// The first baseline is 10 + 45.696 = 55.696. A paragraph without characters costs one advance of
// 50.4, so text after a lone line feed sits at 106.096, while one of spaces or a tab costs
// nothing.
TEST_F(LayoutText, EmptyParagraphsMoveDownButParagraphsOfSpacesDoNot) {
  const float advance = 2.1f * size;
  const float first = 10 + ascent;
  const struct {
    std::string text;
    float baseline;
  } cases[] = {
      {"کتاب", first},
      {"\nکتاب", first + advance},
      {"   \nکتاب", first},
      {"\t\nکتاب", first},
      {"ہے\n\nکتاب", first + 2 * advance},
  };
  for (const auto& c : cases) {
    const auto lines = lay_out(request(c.text))["lines"];
    ASSERT_FALSE(lines.empty()) << c.text;
    EXPECT_FLOAT_EQ(number(lines.back()["baseline_y"]), c.baseline) << c.text;
  }
}

// A line height that is zero, negative or NaN counts as unset, and so does a pad that is negative
// or NaN. A pad of 0 is kept, though, and puts the first baseline at the bare ascent. The last
// case gives 4 + 45.696 = 49.696 and an advance of 36.
TEST_F(LayoutText, LineHeightAndPadFallBackToTheirDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::optional<float> line_height, pad;
    float first_baseline, advance;
  } cases[] = {
      {std::nullopt, std::nullopt, 10 + ascent, 2.1f * size},
      {0.0f, -1.0f, 10 + ascent, 2.1f * size},
      {-1.0f, nan, 10 + ascent, 2.1f * size},
      {nan, 0.0f, ascent, 2.1f * size},
      {1.5f, 4.0f, 4 + ascent, 1.5f * size},
  };
  for (const auto& c : cases) {
    auto r = request("کتاب\nہے");
    r.line_height = c.line_height;
    r.pad = c.pad;
    const auto lines = lay_out(r)["lines"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(number(lines[0]["baseline_y"]), c.first_baseline);
    EXPECT_FLOAT_EQ(number(lines[1]["baseline_y"]) - number(lines[0]["baseline_y"]), c.advance);
  }
}

TEST_F(LayoutText, ACandidateExactlyAsWideAsTheSpaceLeftStillFits) {
  const std::string text = "کتاب ہے";
  const float exact = width_of(text) + 20;
  EXPECT_EQ(lay_out(request(text, exact))["lines"].size(), 1u);
  // One float below the exact width must already break, so the fit test is "less than or equal"
  // with no tolerance.
  EXPECT_EQ(lay_out(request(text, std::nextafter(exact, 0.0f)))["lines"].size(), 2u);
}

TEST_F(LayoutText, BreaksGreedilyBeforeTheWordThatWouldOverflow) {
  const std::string text = "پاکستان میں اردو قومی زبان ہے اور یہ ملک کے ہر حصے میں بولی اور سمجھی جاتی ہے۔";
  const float frame = 260;
  const auto lines = lay_out(request(text, frame))["lines"];
  ASSERT_GT(lines.size(), 2u);
  // Re-join the lines from the words and check each break against measured widths.
  std::vector<std::string> words;
  // For the last word find returns npos, which min turns into the text's size; start then becomes
  // size + 1 and ends the loop.
  for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
    end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
  }
  std::size_t word = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // The first word is taken without a width check, since a line holds at least one word; more
    // follow while the joined text stays within 260 - 20 = 240. The space at a break counts
    // towards neither line.
    std::string line = words[word++];
    while (word < words.size() && width_of(line + " " + words[word]) <= frame - 20) line += " " + words[word++];
    EXPECT_FLOAT_EQ(number(lines[l]["width"]), width_of(line)) << "line " << l;
  }
  EXPECT_EQ(word, words.size());
}

// Lines the caller already broke (the editor's lines on screen) are kept as given, whatever
// the frame's width would fit; breaks are counted in characters, not bytes.
TEST_F(LayoutText, BreaksOnlyWhereTheCallerSaysWhenGivenItsBreaks) {
  // Breaks count characters from the start of the whole text, line feeds included. In prose the
  // third word starts at character 8 but at byte 14 in UTF-8; in two the second paragraph starts
  // at 7.
  const std::u32string prose = U"کتاب ہے اور قلم";
  const std::u32string two = U"ایک دو\nتین چار";
  const auto at = [](const std::u32string& text, const std::u32string& word) {
    return static_cast<std::uint32_t>(text.find(word));
  };
  const auto utf8 = [](const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) text::append_utf8(out, c);
    return out;
  };
  // A break takes one space before it away: in the two-space case the spaces are characters 4 and
  // 5, the break is at 6, and the first line keeps one of them.
  const struct {
    std::string name;
    std::u32string text;
    std::vector<std::uint32_t> breaks;
    float frame;
    std::vector<std::string> lines;
  } cases[] = {
      {"a break where all would fit", prose, {at(prose, U"اور")}, 600, {"کتاب ہے", "اور قلم"}},
      {"no break though the frame is too narrow", prose, {}, 60, {"کتاب ہے اور قلم"}},
      {"unsorted and repeated breaks", prose, {at(prose, U"قلم"), at(prose, U"ہے"), at(prose, U"قلم")}, 600,
       {"کتاب", "ہے اور", "قلم"}},
      {"breaks at the start, at the end and past the text begin nothing", prose,
       {0, static_cast<std::uint32_t>(prose.size()), 999}, 600, {"کتاب ہے اور قلم"}},
      {"one space of two stays before a break", U"کتاب  ہے", {6}, 600, {"کتاب ", "ہے"}},
      {"leading spaces vanish, a break inside them begins nothing", U"  کتاب ہے", {1, 7}, 600, {"کتاب", "ہے"}},
      {"breaks in the second paragraph; one at a paragraph's start begins nothing", two,
       {at(two, U"تین"), at(two, U"چار")}, 600, {"ایک دو", "تین", "چار"}},
  };
  for (const auto& c : cases) {
    const std::string text = utf8(c.text);
    auto r = request(text, c.frame);
    // Set even when the list is empty: a given but empty list means no breaks, which is why the 60
    // px frame still holds a single line.
    r.line_breaks = c.breaks;
    const auto lines = lay_out(r)["lines"];
    ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
    for (std::size_t l = 0; l < lines.size(); ++l)
      EXPECT_FLOAT_EQ(number(lines[l]["width"]), width_of(c.lines[l])) << c.name << ", line " << l;
  }
}

TEST_F(LayoutText, GivenBreaksJustifyEveryLineButAParagraphsLast) {
  const auto naskh = test::read_font_file(test::kNaskh);
  const std::u32string text = U"پاکستان میں اردو قومی زبان ہے";
  auto r = request("پاکستان میں اردو قومی زبان ہے", 600);
  // Replaces the fixture's Nastaliq, whose tatweel has no width and so cannot stretch a line.
  r.font_bytes = naskh;
  r.align = "justify";
  r.line_breaks = std::vector<std::uint32_t>{static_cast<std::uint32_t>(text.find(U"قومی"))};
  const auto lines = lay_out(r)["lines"];
  ASSERT_EQ(lines.size(), 2u);
  // The first line is stretched with tatweels; the paragraph's last is placed as it is.
  const auto loaded = LoadedFont::load(naskh);
  const auto plain_width = [&](std::string_view line) { return measure_text_width(*loaded, line, loaded->scale_for(size)); };
  EXPECT_GT(number(lines[0]["width"]), plain_width("پاکستان میں اردو") + 1);
  EXPECT_LE(number(lines[0]["width"]), 600.5);
  EXPECT_FLOAT_EQ(number(lines[1]["width"]), plain_width("قومی زبان ہے"));
}

TEST_F(LayoutText, AlignsLinesAndClampsAnOverwideWordToThePad) {
  const std::string word = "کتاب";
  const float w = width_of(word);
  // An unset or unknown alignment follows the text's direction. A word 40 px wide in a 300 px
  // frame would start at 250 on the right and at 130 in the centre. In a frame of half the word's
  // width these sums fall below the pad, so the start is held at 10. Justify starts on the right
  // because a paragraph's last line is not stretched.
  const struct {
    std::optional<std::string> align;
    std::string text;
    float frame;
    float start;
  } cases[] = {
      {std::nullopt, word, 300, 300 - 10 - w},
      {"right", word, 300, 300 - 10 - w},
      {"left", word, 300, 10},
      {"center", word, 300, (300 - 20 - w) / 2 + 10},
      {"justify", word, 300, 300 - 10 - w},
      {"unknown", word, 300, 300 - 10 - w},
      {"unknown", "Latin", 300, 10},
      {"right", word, w / 2, 10},
      {"center", word, w / 2, 10},
  };
  for (const auto& c : cases) {
    auto r = request(c.text, c.frame);
    r.align = c.align;
    const auto result = lay_out(r);
    ASSERT_EQ(result["lines"].size(), 1u);
    // Glyphs come in visual order, so the first is the leftmost even in Urdu. Its pen_x already
    // includes x_offset, which is taken off to get the line's start.
    const auto& first = result["lines"][0]["glyphs"][0];
    EXPECT_NEAR(number(first["pen_x"]) - number(first["x_offset"]), c.start, 0.001)
        << c.align.value_or("(none)") << " " << c.text;
  }
}

TEST_F(LayoutText, RightToLeftIsTrueEvenForLatinText) {
  EXPECT_EQ(lay_out(request("Latin text only"))["rtl"], true);
}

// The line box is 2.1 * 20 = 42 px and the glyph box 20 px, which leaves 11 px above: 0 + 11 + 16
// = 27. An unset top is not 0 but gives pad plus ascent, 26.
TEST(LayoutTextFirstBaseline, CentresTheFirstLinesGlyphBoxInItsLineBoxFromTop) {
  test::TestFont design;  // 1000 units, ascender 800, descender -200: 16 and 4 px at 20 px
  const auto font = test::build_font(design);
  LayoutRequest r;
  r.text = "a";
  r.font_bytes = font;
  r.font_size = 20;
  r.frame_width = 300;
  r.top = 0.0f;
  const auto from_top = test::lay_out(r);
  ASSERT_EQ(from_top["lines"].size(), 1u);
  EXPECT_FLOAT_EQ(number(from_top["lines"][0]["baseline_y"]), 27);
  r.top = std::nullopt;
  EXPECT_FLOAT_EQ(number(test::lay_out(r)["lines"][0]["baseline_y"]), 26);
}

TEST(LayoutTextFonts, RefusesBytesThatAreNotAFont) {
  const std::string text = "plain text";
  // A real font but for its units per em of 10, below the least that OpenType allows, 16.
  const auto tiny_em = test::with_units_per_em(test::read_font_file(test::kNastaliq), 10);
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(text.begin(), text.end()), tiny_em}) {
    LayoutRequest r;
    r.text = "کتاب";
    r.font_bytes = bytes;
    r.font_size = 20;
    r.frame_width = 300;
    // The lay_out helper would report a failure here, as it expects a JSON answer.
    const auto answer = answer_layout(r);
    EXPECT_EQ(answer.kind, framework::InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, "Failed to parse font (not a valid ttf/otf)");
  }
}

// Fonts are kept between calls by their content: bytes changed in place between two calls
// are read anew, and the first font comes back when its bytes do.
TEST(LayoutTextFonts, AnswersFromTheFontsCurrentBytes) {
  const auto original = test::read_font_file(test::kNaskh);
  const auto larger_em = test::with_units_per_em(original, 2000);
  std::vector<std::uint8_t> bytes = original;
  LayoutRequest r;
  r.text = "سال 2024 کی کتاب";
  r.font_size = 20;
  r.frame_width = 300;
  const auto layout = [&r](const std::vector<std::uint8_t>& font) {
    r.font_bytes = font;
    return answer_layout(r).body;
  };
  const std::string first = layout(bytes);
  bytes = larger_em;
  const std::string changed = layout(bytes);
  EXPECT_NE(changed, first);
  // The same content in another vector must give the same answer, so a kept font has to be found
  // by its bytes and not by their address.
  EXPECT_EQ(changed, layout(std::vector<std::uint8_t>(larger_em)));
  bytes.assign(12, 0);
  EXPECT_EQ(layout(bytes), "Failed to parse font (not a valid ttf/otf)");
  bytes = original;
  EXPECT_EQ(layout(bytes), first);
}

// The outline table's texts are kept between calls: each must still be the outline of its
// glyph in the font and at the size of the call that asks, whatever was asked before.
TEST(LayoutTextFonts, TheOutlineTableFollowsTheFontAndSizeOfEachCall) {
  const auto naskh = test::read_font_file(test::kNaskh);
  const auto larger_em = test::with_units_per_em(naskh, 2000);
  // The order makes a wrong key show: with texts kept by glyph and size alone, the third call
  // would get the first call's paths. Calls four and six repeat one and two after others have come
  // between.
  const struct {
    const std::vector<std::uint8_t>* font;
    float size;
  } calls[] = {{&naskh, 20}, {&naskh, 31}, {&larger_em, 20}, {&naskh, 20}, {&larger_em, 31}, {&naskh, 31}};
  for (const auto& call : calls) {
    LayoutRequest r;
    r.text = "سال کی کتاب";
    r.font_bytes = *call.font;
    r.font_size = call.size;
    r.frame_width = 300;
    r.outlines = OutlineForm::table;
    const auto answer = test::lay_out_in_own_font(r);
    // A font read anew has kept nothing: its paths are made for this call alone.
    const auto fresh = LoadedFont::load(*call.font);
    ASSERT_TRUE(fresh);
    std::size_t checked = 0;
    for (const auto& line : answer["lines"])
      for (const auto& glyph : line["glyphs"]) {
        if (!glyph.contains("outline")) continue;
        const std::string expected = glyph_path(*fresh, glyph["glyph_id"].get<std::uint32_t>(),
                                                {0, 0, fresh->scale_for(call.size)});
        EXPECT_EQ(answer["outlines"][glyph["outline"].get<std::size_t>()], expected) << call.size;
        ++checked;
      }
    // Guards against a pass in which the skip above left nothing to compare.
    EXPECT_GT(checked, 5u);
  }
}

}  // namespace
}  // namespace varqel::shaping
