/*
 * Covers the stretching of Arabic-script lines with tatweels, from the choice of places up to a
 * finished justified layout. The first tests feed short words to the candidate search and to the
 * stretching, with a made-up measure in place of a font so that widths can be counted by hand. The
 * later ones lay out real prose and check the result by its tatweel glyphs and line widths.
 */
#include "shaping/kashida.h"

#include <gtest/gtest.h>

#include "fonts/cmap.h"
#include "fonts/font_files.h"
#include "shaping/layout_helpers.h"
#include "shaping/line_shaping.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

std::string utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) text::append_utf8(out, c);
  return out;
}

// Candidates are given in bytes while the cases count characters, so the prefix is encoded and
// measured: index 3 after three Arabic letters is byte 6.
std::size_t byte_offset_of(std::u32string_view text, std::size_t index) { return utf8(text.substr(0, index)).size(); }

TEST(KashidaCandidates, FollowTheJoiningLettersAndTheirPriorities) {
  // The expected order is part of the test: higher priority first, and equal priorities from the
  // start of the text. In the first case the place before LAM therefore leads, although it comes
  // last in the word.
  const struct {
    const char* name;
    std::u32string text;
    std::vector<std::pair<std::size_t, int>> expected;  // (index of the letter after the tatweels, priority)
  } cases[] = {
      {"BEH SEEN MEEM LAM", U"\u0628\u0633\u0645\u0644", {{3, 5}, {1, 4}, {2, 4}}},
      {"after HEH DOACHASHMEE, plain 2", U"\u06BE\u0645\u0645", {{2, 5}, {1, 2}}},
      {"none after ALEF, DAL, REH, WAW, YEH BARREE",
       U"\u0627\u0628 \u062F\u0628 \u0631\u0628 \u0648\u0628 \u06D2\u0628",
       {}},
      {"none before or after a tatweel", U"\u0628\u0640\u0628", {}},
      {"none before HAMZA or HIGH HAMZA", U"\u0628\u0621\u0628\u0674", {}},
      {"none across a space or ZWNJ", U"\u0628 \u0628\u200C\u0628", {}},
      {"marks do not break the join", U"\u0628\u064E\u0651\u0633\u0645", {{4, 5}, {3, 4}}},
      {"last letter of a word before a space", U"\u0644\u0645 \u0627", {{1, 5}}},
      {"Latin takes none", U"kashida", {}},
  };
  for (const auto& c : cases) {
    const auto candidates = kashida_candidates(utf8(c.text));
    ASSERT_EQ(candidates.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      EXPECT_EQ(candidates[i].position, byte_offset_of(c.text, c.expected[i].first)) << c.name << " #" << i;
      EXPECT_EQ(candidates[i].priority, c.expected[i].second) << c.name << " #" << i;
    }
  }
}

// A stand-in measure: every character one pixel wide, so each tatweel adds exactly one.
float characters(std::string_view text) {
  // Steps by the decoded length of each character, so a two-byte letter counts once.
  float count = 0;
  for (std::size_t at = 0; at < text.size(); at += text::decode_utf8_at(text, at).length) ++count;
  return count;
}

TEST(StretchWithKashida, InsertsInCandidateOrderAndStopsByTheRules) {
  const std::string line = utf8(U"\u0628\u0633\u0645\u0644");  // candidates: before LAM, before SEEN, before MEEM
  const std::string t = utf8(U"\u0640");
  const std::string beh = utf8(U"\u0628"), seen = utf8(U"\u0633"), meem = utf8(U"\u0645"), lam = utf8(U"\u0644");
  // The line starts at width 4 and may pass the available width by at most 0.5. At 4.4 a tatweel
  // would make 5, over 4.9, so none goes in. At 7.2 three make 7 and a fourth would make 8, over
  // 7.7. At 100 the limit of three per place ends it, nine in all.
  const struct {
    const char* name;
    float available;
    std::string expected;
  } cases[] = {
      {"already full", 4.4f, line},
      {"one tatweel reaches the width", 5.0f, beh + seen + meem + t + lam},
      {"first pass in order", 7.2f, beh + t + seen + t + meem + t + lam},
      {"second pass starts again", 8.0f, beh + t + seen + t + meem + t + t + lam},
      {"at most three each", 100.0f, beh + t + t + t + seen + t + t + t + meem + t + t + t + lam},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stretch_with_kashida(line, c.available, characters(line), characters), c.expected) << c.name;
}

TEST(StretchWithKashida, TheFirstRefusalEndsAllStretching) {
  const std::string line = utf8(U"\u0628\u0633\u0645\u0644");
  // The second tatweel would not widen the line: nothing after it is tried either.
  int calls = 0;
  // Measures normally except on the second call, where it reports the starting width 4 again and
  // so no gain over the 5 reached by the first tatweel.
  const auto stalls_on_second = [&](std::string_view text) { return ++calls == 2 ? 4.0f : characters(text); };
  EXPECT_EQ(stretch_with_kashida(line, 50, 4, stalls_on_second), utf8(U"\u0628\u0633\u0645\u0640\u0644"));
  // Two calls mean that the starting width was taken from the argument and not measured, and that
  // the third candidate was never tried.
  EXPECT_EQ(calls, 2);
  // One that would pass available + 0.5 is refused the same way.
  const auto jumps = [](std::string_view text) { return characters(text) == 5 ? 5.0f : 30.0f; };
  EXPECT_EQ(stretch_with_kashida(line, 20, 4, jumps), utf8(U"\u0628\u0633\u0645\u0640\u0644"));
}

const std::string kProse =
    "اردو برصغیر کی ایک اہم زبان ہے جو پاکستان کی قومی زبان ہے اور ہندوستان میں بھی بولی جاتی ہے۔ "
    "اس زبان کا رسم الخط نستعلیق ہے جو خوبصورتی اور نفاست کے لیے مشہور ہے۔ "
    "شاعری، نثر اور صحافت میں اس زبان نے بہت ترقی کی ہے اور آج بھی کروڑوں لوگ اسے روزانہ استعمال کرتے ہیں۔";

LayoutRequest justified(std::string_view text, const std::vector<std::uint8_t>& font) {
  LayoutRequest r;
  r.text = text;
  r.font_bytes = font;
  r.font_size = 24;
  r.frame_width = 420;
  r.align = "justify";
  return r;
}

TEST(JustifiedLayout, StretchesEveryLineButTheLastWithinHalfAPixel) {
  // Naskh tatweels have width; Nastaliq ones often add none, which stops stretching at once.
  for (const auto& path : {test::kNaskh, test::kNastaliq}) {
    const auto font = test::read_font_file(path);
    const auto loaded = LoadedFont::load(font);
    const auto tatweel = fonts::glyph_for_char(loaded->tables(), kTatweel);
    // Glyph 0 is the one fonts use for missing characters, so it would not count as a tatweel.
    ASSERT_TRUE(tatweel && *tatweel != 0);
    const auto lines = test::lay_out(justified(kProse, font))["lines"];
    ASSERT_GT(lines.size(), 3u);
    // Ten pixels of margin on each side, which is also why lines end at 420 - 10 below.
    const float available = 420 - 20;
    int stretched = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      int tatweels = 0;
      for (const auto& glyph : lines[l]["glyphs"]) tatweels += glyph["glyph_id"] == *tatweel;
      EXPECT_LE(test::number(lines[l]["width"]), available + 0.5f) << path << " line " << l;
      if (l + 1 == lines.size()) {
        EXPECT_EQ(tatweels, 0) << path << ": the last line is not stretched";
      } else {
        stretched += tatweels > 0;
      }
      // Every line, stretched or not, ends at the right margin.
      const auto& first = lines[l]["glyphs"][0];
      const float start = test::number(first["pen_x"]) - test::number(first["x_offset"]);
      EXPECT_NEAR(start + test::number(lines[l]["width"]), 420 - 10, 0.01) << path << " line " << l;
    }
    if (path == test::kNaskh) {
      // The last line is never stretched and one more may miss out, for instance when a single
      // tatweel would be too wide. Nastaliq has no such minimum.
      EXPECT_GE(stretched, static_cast<int>(lines.size()) - 2);
    }
  }
}

TEST(JustifiedLayout, AFontWithoutTatweelIsNotStretched) {
  const auto font = test::read_font_file(test::kLatinOnly);
  auto request = justified(kProse, font);
  // Without a tatweel glyph, justified text must fall back to exactly the right-aligned answer,
  // byte for byte.
  const std::string justified_answer = answer_layout(request).body;
  request.align = "right";
  EXPECT_EQ(justified_answer, answer_layout(request).body);
}

}  // namespace
}  // namespace varqel::shaping
