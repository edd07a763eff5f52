#include "shaping/paragraph_shaping.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bench/urdu_prose.h"
#include "fonts/font_files.h"
#include "shaping/layout_text.h"
#include "shaping/kashida.h"
#include "shaping/line_shaping.h"
#include "shaping/request_limits.h"
#include "shaping/shaping_work.h"
#include "shaping/shipped_stand_in_fonts.h"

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
  // The second has parts whose ends resolve otherwise alone: a comma or bracket after a
  // Latin word or number at the end of an Urdu line.
  for (const std::string_view paragraph :
       {"سال 2024 میں کتاب Urdu ہے اور قیمت ۱۲۳۴ روپے تھی",
        "بلکہ 1,000 ہے! Latin words, then اردو الفاظ, then 42 again. رپورٹ (PDF, 12 MB) ویب سائٹ www.example.org پر ہے۔"}) {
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
}

TEST(ParagraphShaping, GivesKashidaTrialsTheWidthOfShapingThemWhole) {
  int trials = 0;
  for (const auto& path : {test::kNastaliq, test::kNaskh}) {
    const auto bytes = test::read_font_file(path);
    const auto font = LoadedFont::load(bytes);
    const float scale = font->scale_for(24);
    const std::string_view paragraph = test::kUrduProse.substr(0, test::kUrduProse.find('\n'));
    const ParagraphShaping shaping(*font, paragraph, scale);
    // Lines of eight words from every fifth word, with one to three tatweels at one or two candidates.
    std::vector<std::size_t> starts = {0};
    for (std::size_t at = paragraph.find(' '); at != std::string_view::npos; at = paragraph.find(' ', at + 1))
      starts.push_back(at + 1);
    for (std::size_t w = 0; w + 8 < starts.size(); w += 5) {
      const std::size_t start = starts[w], end = starts[w + 8] - 1;
      const std::string_view line = paragraph.substr(start, end - start);
      const WidthMeasure measure = shaping.kashida_trials(start, end).width;
      const auto candidates = kashida_candidates(line);
      for (std::size_t c = 0; c + 1 < candidates.size(); c += 3) {
        for (unsigned count = 1; count <= 3; ++count) {
          std::vector<std::size_t> at = {candidates[c].position, candidates[c + 1].position};
          std::sort(at.begin(), at.end());
          std::string trial(line.substr(0, at[0]));
          for (unsigned n = 0; n < count; ++n) trial += "\u0640";
          trial += line.substr(at[0], at[1] - at[0]);
          trial += "\u0640";
          trial += line.substr(at[1]);
          EXPECT_EQ(measure(trial), measure_text_width(*font, trial, scale)) << path << ": " << trial;
          ++trials;
        }
      }
    }
  }
  EXPECT_GT(trials, 100);
}

// One line's trials measured one after another, as stretching measures them: a word whose
// shaping is taken over from the trial before must be that word with the same tatweels, also
// when a tatweel moves inside it and the line keeps its length (in SALAM, from after SEEN to
// after LAM, where it parts the LAM-ALEF ligature and the word's width changes).
TEST(ParagraphShaping, KashidaTrialsInTurnEachGetTheirOwnWidth) {
  const auto bytes = test::read_font_file(test::kNaskh);
  const auto font = LoadedFont::load(bytes);
  const float scale = font->scale_for(24);
  const std::string_view paragraph = "کتاب سلام ہمیشہ سے مشکل تھی";
  const ParagraphShaping shaping(*font, paragraph, scale);
  const WidthMeasure measure = shaping.kashida_trials(0, paragraph.size()).width;
  const std::size_t salam = paragraph.find("سلام"), hamesha = paragraph.find("ہمیشہ");
  const std::size_t after_seen = salam + 2, after_lam = salam + 4, after_meem = hamesha + 4;
  const auto with = [&](std::vector<std::size_t> at) {
    std::sort(at.begin(), at.end());
    std::string trial;
    std::size_t copied = 0;
    for (const std::size_t position : at) {
      trial.append(paragraph.substr(copied, position - copied)).append("\u0640");
      copied = position;
    }
    return trial.append(paragraph.substr(copied));
  };
  const std::vector<std::size_t> trials[] = {
      {after_seen},                         // a word takes its first tatweel
      {after_seen, after_seen},             // and a second in the same place
      {after_seen, after_seen, after_meem}, // another word takes one, the first stays as it was
      {after_lam, after_seen, after_meem},  // a tatweel moves inside the first word
      {after_lam, after_lam, after_meem},   // and the other one too
      {after_seen, after_lam, after_meem},  // the trial grows again
      {after_meem},                         // the first word goes back to none
      {},                                   // the line itself
      {after_lam},                          // and a trial like an earlier one
  };
  for (const auto& at : trials) {
    const std::string trial = with(at);
    EXPECT_EQ(measure(trial), measure_text_width(*font, trial, scale)) << trial;
  }
  EXPECT_NE(measure_text_width(*font, with({after_seen}), scale), measure_text_width(*font, with({after_lam}), scale));
}

// The fast line breaking must answer exactly what shaping every candidate anew answers.
TEST(ParagraphShaping, LayoutAnswersAreIdenticalToReshapingEveryLine) {
  int compared = 0;
  for (const auto& path : {test::kNastaliq, test::kNaskh}) {
    const auto font = test::read_font_file(path);
    for (const std::string_view text : {test::kUrduProse, std::string_view(kMixed)}) {
      for (const float width : {120.0f, 260.0f, 333.3f, 433.5f, 520.0f, 600.0f, 777.0f}) {
        for (const char* align : {"justify", "right"}) {
          // Without stand-ins, and with them drawing the Latin letters a font lacks.
          for (const bool stand_ins : {false, true}) {
            LayoutRequest request{text, font, 24, width, std::string(align), std::nullopt, std::nullopt,
                                  std::nullopt};
            if (stand_ins) request.stand_in_fonts = shipped_stand_in_fonts();
            const auto fast = lay_out_text(request, TrialWidths::reuse_paragraph_shaping);
            const auto plain = lay_out_text(request, TrialWidths::reshape_each_candidate);
            ASSERT_TRUE(fast && plain);
            EXPECT_EQ(layout_result_json(*fast), layout_result_json(*plain))
                << path << " " << width << " " << align << (stand_ins ? " with stand-ins" : "");
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_EQ(compared, 112);
}

std::size_t glyph_count(const LayoutResult& result) {
  std::size_t count = 0;
  for (const LayoutLine& line : result.lines) count += line.glyphs.size();
  return count;
}

// Words that change shape when a tatweel goes in (LAM-ALEF and the ligature of ALLAH come
// apart) and words that come back line after line, each line short by another amount so
// that the same word takes one, two or three tatweels in different lines:
// a word kept from one trial must never stand in for another text. In Naskh the tatweel has
// a width and lines stretch; in Nastaliq it has none and every trial is refused.
TEST(ParagraphShaping, KashidaOnChangingAndRecurringWordsMatchesReshapingEveryLine) {
  const std::string recurring = [] {
    std::string text;
    for (int i = 0; i < 14; ++i) {
      text += "یہ کتاب لاہور میں سلام اور کلام اللہ کے ساتھ لمبی بحث ";
      for (int filler = 0; filler < i % 4; ++filler) text += "بس ";
    }
    return text + "سلام";
  }();
  const std::string changing = "لا سلام کلام علاوہ الله اللہ لمحہ محمد بلا لالہ ملا پلاؤ";
  {
    const auto bytes = test::read_font_file(test::kNaskh);
    const auto font = LoadedFont::load(bytes);
    // The letters' own glyphs, the tatweel's left out, differ once it goes in.
    for (const std::string_view plain : {"لا", "الله"}) {
      const std::size_t at = plain.find("\u0644") + 2;  // after the first LAM
      const std::string stretched = std::string(plain.substr(0, at)) + "\u0640" + std::string(plain.substr(at));
      std::vector<std::uint32_t> letters, letters_stretched;
      for (const ShapedGlyph& glyph : shape_line(*font, plain).glyphs) letters.push_back(glyph.glyph_id);
      for (const ShapedGlyph& glyph : shape_line(*font, stretched).glyphs)
        if (glyph.cluster != at) letters_stretched.push_back(glyph.glyph_id);
      EXPECT_NE(letters_stretched, letters) << plain;
    }
  }
  const struct {
    const std::string* font;
    bool stretches;
  } fonts[] = {{&test::kNaskh, true}, {&test::kNastaliq, false}};
  for (const auto& [path, stretches] : fonts) {
    const auto font = test::read_font_file(*path);
    for (const std::string* text : {&changing, &recurring}) {
      bool stretched = false;
      for (const float width : {90.0f, 150.0f, 211.0f, 300.0f, 377.0f, 480.0f}) {
        LayoutRequest request{*text, font, 24, width, std::string("justify"), std::nullopt, std::nullopt,
                              std::nullopt};
        const auto fast = lay_out_text(request, TrialWidths::reuse_paragraph_shaping);
        const auto plain = lay_out_text(request, TrialWidths::reshape_each_candidate);
        request.align = "right";
        const auto unstretched = lay_out_text(request);
        ASSERT_TRUE(fast && plain && unstretched);
        EXPECT_EQ(layout_result_json(*fast), layout_result_json(*plain)) << *path << " " << width << " " << *text;
        EXPECT_GE(glyph_count(*fast), glyph_count(*unstretched));
        stretched = stretched || glyph_count(*fast) > glyph_count(*unstretched);
      }
      EXPECT_EQ(stretched, stretches) << *path << " " << *text;
    }
  }
}

}  // namespace
}  // namespace varqel::shaping

namespace varqel::shaping {
namespace {

// One paragraph of about `bytes` bytes: the text repeated, its line feeds made spaces.
std::string paragraph_of(std::string_view text, std::size_t bytes) {
  std::string one(text);
  std::replace(one.begin(), one.end(), '\n', ' ');
  std::string paragraph;
  while (paragraph.size() < bytes) paragraph += one + " ";
  return paragraph;
}

// The shaping and bidi work of a layout grows with its text, whether the frame breaks it
// into many lines or holds it on one: four times the text may cost about four times the
// work, never the sixteen times of measuring each growing line anew.
TEST(LayoutWork, GrowsInProportionToTheTextHoweverWideTheFrame) {
  const struct {
    const std::string* font;
    std::string_view text;
    float font_size;
    float frame_width;
    const char* align;
  } cases[] = {
      {&test::kNastaliq, test::kUrduProse, 24, 600, "justify"},
      {&test::kNastaliq, test::kUrduProse, 1, kMaxLength, "right"},
      {&test::kNaskh, test::kUrduProse, 1, kMaxLength, "justify"},
      {&test::kNaskh, kMixed, 24, 600, "justify"},
      {&test::kNastaliq, kMixed, 24, 433.5f, "right"},
      {&test::kNaskh, kMixed, 1, kMaxLength, "right"},
      {&test::kNastaliq, kMixed, 1, kMaxLength, "justify"},
  };
  for (const auto& c : cases) {
    const auto font = test::read_font_file(*c.font);
    ShapingWork work[2];
    const std::size_t sizes[2] = {kMaxTextBytes / 8, kMaxTextBytes / 2};
    for (int i = 0; i < 2; ++i) {
      const std::string paragraph = paragraph_of(c.text, sizes[i]);
      LayoutRequest request{paragraph, font, c.font_size, c.frame_width, std::string(c.align), std::nullopt,
                            std::nullopt, std::nullopt};
      request.stand_in_fonts = shipped_stand_in_fonts();
      const ShapingWork before = shaping_work();
      const auto result = lay_out_text(request);
      ASSERT_TRUE(result);
      work[i] = {shaping_work().bytes_shaped - before.bytes_shaped,
                 shaping_work().characters_resolved - before.characters_resolved};
      if (c.frame_width == kMaxLength) EXPECT_EQ(result->lines.size(), 1u) << *c.font;
    }
    const std::string label = c.font->substr(c.font->rfind('/') + 1) + " " + std::to_string(c.frame_width);
    EXPECT_LT(work[1].bytes_shaped, 5 * work[0].bytes_shaped) << label;
    EXPECT_LT(work[1].characters_resolved, 5 * work[0].characters_resolved) << label;
  }
}

}  // namespace
}  // namespace varqel::shaping
