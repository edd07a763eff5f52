/*
 * Checks how text of mixed direction is cut into runs and put in visual order. Whole laid-out
 * lines are compared with libraqm, and split_direction_runs with small hand-written cases.
 * ParagraphDirections resolves a paragraph once and then answers for parts of it; random
 * paragraphs confirm that those answers equal resolving the part by itself. Run positions are byte
 * offsets into UTF-8 text, with the end exclusive.
 */
#include "shaping/direction_runs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <raqm.h>

#include <algorithm>
#include <random>

#include "fonts/font_files.h"
#include "shaping/layout_helpers.h"

namespace varqel::shaping {
namespace {

// A glyph with the text position it came from. Comparing both catches a wrong order even where the
// same glyph occurs twice.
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
  // Sizes are in 64ths of a point, and at 72 dots per inch a point is a pixel, so this is 24
  // pixels, the font size the request below uses.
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
  // The glyph array belongs to the layout, so it is copied before the layout is destroyed. The
  // face goes next and the library last, as closing the library would release the face as well.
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
      // Wide enough to keep each sample on one line; libraqm is given the text as a single line,
      // so a break would make the two orders incomparable.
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

// Visual order runs from left to right. In "اب 12 ج" the first word and its space are bytes 0 to
// 5, the number 5 to 7 and the rest 7 to 10, and the runs come out in the reverse of that order.
// Digits don't set the paragraph's direction, so "12 اب" is still right to left. Neighbouring runs
// may share a direction, as " " and "cd" do, so callers can't assume that directions alternate.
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

namespace varqel::shaping {
namespace {

// A run in comparable and printable form, so that a failed check shows offsets, direction and
// script.
struct Piece {
  std::size_t start, end;
  bool rtl;
  hb_script_t script;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "[" << p.start << "," << p.end << (p.rtl ? " rtl " : " ltr ") << p.script << "]";
}

// Sorts the runs by text position, since the visual order of a part can't be read off by clipping
// the paragraph's visual order. The shift turns offsets within a part into paragraph offsets: for
// a part starting at byte 5, the run from 0 to 2 becomes 5 to 7.
std::vector<Piece> logical(const DirectionRuns& runs, std::size_t shift) {
  std::vector<Piece> pieces;
  for (const DirectionRun& run : runs.visual) pieces.push_back({run.start + shift, run.end + shift, run.rtl, run.script});
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.start < b.start; });
  return pieces;
}

std::vector<Piece> visual(const DirectionRuns& runs) {
  std::vector<Piece> pieces;
  for (const DirectionRun& run : runs.visual) pieces.push_back({run.start, run.end, run.rtl, run.script});
  return pieces;
}

// Clips the pieces to a range and drops those outside it. Pieces 0 to 5, 5 to 7 and 7 to 10 cut to
// 3 to 7 give 3 to 5 and 5 to 7; the last only touches the end and is left out.
std::vector<Piece> cut(const std::vector<Piece>& pieces, std::size_t start, std::size_t end) {
  std::vector<Piece> inside;
  for (const Piece& p : pieces)
    if (p.end > start && p.start < end) inside.push_back({std::max(p.start, start), std::min(p.end, end), p.rtl, p.script});
  return inside;
}

// Paragraphs of Urdu and Latin words, both kinds of digits, brackets (some left open or
// closed twice), punctuation, marks, a zero-width non-joiner, tabs and runs of spaces.
std::string random_paragraph(std::mt19937& random) {
  static const std::vector<std::string> tokens = {
      "اردو", "کتاب", "زبان", "ہے", "میں", "Urdu", "book", "PDF", "2024", "3.14", "1,000", "۱۲۳۴", "٢٠", "(", ")",
      "[", "]", "«", "»", "،", "۔", "!", ":", "-", "+", "$", "%", "بِسْمِ", "می\u200cخواهم", "\t", "a.b", "x)", "(ی",
      "قیمت:", "“", "”", "#", "/", "©"};
  std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
  std::uniform_int_distribution<int> length(1, 24), spaces(0, 6);
  std::string text;
  for (int n = length(random); n > 0; --n) {
    text += tokens[pick(random)];
    // Of the seven equally likely values, 0 joins two tokens without a gap, 1 puts two spaces
    // between them and the other five put one. Joined tokens give words of mixed direction.
    const int gap = spaces(random);
    text += gap == 0 ? "" : gap == 1 ? "  " : " ";
  }
  return text;
}

// Whatever the paragraph holds, a part that the paragraph's resolution calls alike resolves,
// as a line of its own, into exactly the paragraph's runs cut to it; and in plain prose every
// part made of whole words is called alike, so line breaking never resolves one anew.
TEST(ParagraphDirections, APartCalledAlikeResolvesIntoTheParagraphsRunsCutToIt) {
  // A fixed seed, so a failing paragraph comes up again on the next run.
  std::mt19937 random(7);
  int alike = 0, asked = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string paragraph = random_paragraph(random);
    const ParagraphDirections directions(paragraph);
    const std::vector<Piece> whole = logical(directions.runs(), 0);
    std::vector<std::size_t> boundaries;
    // Collects the offsets where a character starts, and the end of the text. UTF-8 continuation
    // bytes have 10 as their top bits and are skipped, so no part splits a character: "اب" gives
    // 0, 2 and 4.
    for (std::size_t at = 0; at <= paragraph.size(); ++at)
      if (at == paragraph.size() || (static_cast<unsigned char>(paragraph[at]) & 0xC0) != 0x80) boundaries.push_back(at);
    for (std::size_t s = 0; s < boundaries.size(); ++s)
      for (std::size_t e = s + 1; e < boundaries.size(); ++e) {
        const std::size_t start = boundaries[s], end = boundaries[e];
        ++asked;
        // Declining is allowed, since the part may really resolve differently by itself. The count
        // after the loop makes sure that this doesn't happen too often.
        if (!directions.resolves_alike(start, end)) continue;
        ++alike;
        const std::string part = paragraph.substr(start, end - start);
        const DirectionRuns own = split_direction_runs(part);
        ASSERT_EQ(logical(own, start), cut(whole, start, end))
            << "\"" << paragraph << "\" [" << start << ", " << end << ")";
        // Read from the paragraph instead of resolved anew: the same runs in the same visual order.
        const auto read = directions.runs_of(start, end);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->rtl, own.rtl);
        // No shift here: runs_of counts its offsets from the start of the part, just as
        // split_direction_runs does for the copied text.
        ASSERT_EQ(visual(*read), visual(own)) << "\"" << paragraph << "\" [" << start << ", " << end << ")";
      }
  }
  // Without this, a resolves_alike that refused everything would pass, as no part would ever be
  // compared.
  EXPECT_GT(alike, asked / 4);

  const std::string prose = "اردو برصغیر کی ایک اہم زبان ہے، جو پاکستان کی قومی زبان ہے۔ اس کا رسم الخط نستعلیق ہے";
  const ParagraphDirections directions(prose);
  // Word starts and word ends are kept apart, so that each tested part begins and ends on a word
  // and holds only the spaces between. The first word takes 8 bytes, so 8 is the first end and 9
  // the second start.
  std::vector<std::size_t> starts = {0}, ends;
  for (std::size_t at = prose.find(' '); at != std::string::npos; at = prose.find(' ', at + 1)) {
    ends.push_back(at);
    starts.push_back(at + 1);
  }
  ends.push_back(prose.size());
  for (std::size_t start : starts)
    for (std::size_t end : ends)
      if (start < end) EXPECT_TRUE(directions.resolves_alike(start, end)) << prose.substr(start, end - start);
}

}  // namespace
}  // namespace varqel::shaping
