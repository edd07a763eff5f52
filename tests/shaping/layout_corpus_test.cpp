/*
 * Guards the layout answers of the fixed corpus against any change. One test compares a digest per
 * case with a recorded list, twice over, so that answers built from kept fonts and outlines are
 * covered too. The other lays the same texts out with a path per glyph and with a shared outline
 * table, and checks that both draw the same shapes to within rounding.
 */
#include "shaping/layout_corpus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "shaping/layout_helpers.h"
#include "shaping/shipped_stand_in_fonts.h"

namespace varqel::shaping {
namespace {

std::vector<std::string> recorded_digests() {
  // A file that cannot be opened yields no lines and no error here; the caller's check for an
  // empty list reports it with the path.
  std::ifstream in(VARQEL_LAYOUT_CORPUS_DIGESTS);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Fonts and outlines are kept between calls: a second pass must answer what the first did,
// and both what the answers were when the digests were recorded.
TEST(LayoutCorpus, AnswersStayByteForByteWhatTheyWereRecordedAs) {
  const std::vector<std::string> recorded = recorded_digests();
  ASSERT_FALSE(recorded.empty()) << VARQEL_LAYOUT_CORPUS_DIGESTS;
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<std::string> digests = test::layout_corpus_digests(shipped_stand_in_fonts());
    // The sizes must agree before the loop, which indexes both lists by the position of the case.
    ASSERT_EQ(digests.size(), recorded.size());
    for (std::size_t i = 0; i < digests.size(); ++i) EXPECT_EQ(digests[i], recorded[i]) << "pass " << pass;
  }
}

// Path text as its command letters and its numbers.
std::pair<std::string, std::vector<double>> path_parts(const std::string& path) {
  // "M1.00 2.00L3.00 4.00Z" gives the letters "MLZ" and the numbers 1, 2, 3, 4. Comparing the
  // letters exactly and the numbers loosely is what the two forms need.
  std::pair<std::string, std::vector<double>> parts;
  for (std::size_t at = 0; at < path.size();) {
    if (std::isalpha(static_cast<unsigned char>(path[at]))) {
      parts.first += path[at++];
    } else if (path[at] == ' ') {
      ++at;
    } else {
      std::size_t used = 0;
      // `stod` reports how many characters it used, which moves the position to the next letter or
      // space. Where no number starts it throws, so a stray character ends the test and cannot
      // loop.
      parts.second.push_back(std::stod(path.substr(at), &used));
      at += used;
    }
  }
  return parts;
}

// With the outline table each distinct outline comes once, written at the origin; placed at
// a glyph's origin it must draw what that glyph's own path draws (both are rounded to
// hundredths, so they may differ by one), and every other field must stay as it was.
TEST(LayoutCorpus, TheOutlineTableDrawsWhatEachGlyphsPathDraws) {
  const std::string_view texts[] = {test::kUrduProse, test::kMixedParagraphs};
  for (const std::string* path : {&test::kNastaliq, &test::kNaskh}) {
    const auto font = test::read_font_file(*path);
    for (const std::string_view text : texts) {
      for (const bool with_stand_ins : {false, true}) {
        LayoutRequest request{text, font, 28, 333.3f, std::string("justify"), std::nullopt, std::nullopt, std::nullopt};
        if (with_stand_ins) request.stand_in_fonts = shipped_stand_in_fonts();
        const nlohmann::json each = test::lay_out_in_own_font(request);
        request.outlines = OutlineForm::table;
        const nlohmann::json tabled = test::lay_out_in_own_font(request);
        SCOPED_TRACE(*path + (with_stand_ins ? " with stand-ins" : " alone"));

        const auto& outlines = tabled.at("outlines");
        // Keyed by font as well as glyph id, because the same id in two fonts names two outlines.
        std::set<std::pair<int, std::uint32_t>> distinct;
        std::vector<bool> referred(outlines.size(), false);
        ASSERT_EQ(tabled.at("lines").size(), each.at("lines").size());
        EXPECT_EQ(tabled.at("used_height"), each.at("used_height"));
        // "missing" may be absent from an answer; the null default makes absence on both sides
        // compare as equal.
        EXPECT_EQ(tabled.value("missing", nlohmann::json()), each.value("missing", nlohmann::json()));
        for (std::size_t l = 0; l < each["lines"].size(); ++l) {
          const auto& line = each["lines"][l];
          const auto& line_tabled = tabled["lines"][l];
          EXPECT_EQ(line_tabled["width"], line["width"]);
          EXPECT_EQ(line_tabled["baseline_y"], line["baseline_y"]);
          ASSERT_EQ(line_tabled["glyphs"].size(), line["glyphs"].size());
          for (std::size_t g = 0; g < line["glyphs"].size(); ++g) {
            // Copies, because the fields that differ by design are erased before the rest is
            // compared.
            nlohmann::json glyph = line["glyphs"][g];
            nlohmann::json glyph_tabled = line_tabled["glyphs"][g];
            const std::string own_path = glyph["path"];
            glyph.erase("path");
            // Read before the key is erased. Null stands for a glyph without "outline", which is
            // right just when its own path is empty.
            const nlohmann::json place = glyph_tabled.value("outline", nlohmann::json());
            glyph_tabled.erase("outline");
            EXPECT_EQ(glyph_tabled, glyph);
            if (own_path.empty()) {
              EXPECT_TRUE(place.is_null()) << glyph;
              continue;
            }
            ASSERT_TRUE(place.is_number_unsigned()) << glyph;
            ASSERT_LT(place.get<std::size_t>(), outlines.size());
            referred[place.get<std::size_t>()] = true;
            distinct.emplace(glyph.value("font", 0), glyph["glyph_id"].get<std::uint32_t>());

            const auto [commands, numbers] = path_parts(own_path);
            const auto [table_commands, table_numbers] = path_parts(outlines[place.get<std::size_t>()]);
            ASSERT_EQ(table_commands, commands);
            ASSERT_EQ(table_numbers.size(), numbers.size());
            // The two axes differ: `pen_x` is used as it is, while `y_offset` must be taken off
            // `pen_y`. With `pen_y` 50 and `y_offset` 4 the outline's origin is at 46.
            const double origin[] = {glyph["pen_x"].get<float>(),
                                     glyph["pen_y"].get<float>() - glyph["y_offset"].get<float>()};
            // Even places are x, odd ones y. Each side is rounded by up to 0.005, so they may
            // differ by 0.01, with a little more for float error: 1.004 placed at 2.004 is 1.00 +
            // 2.004 = 3.004 from the table, but 3.01 in the glyph's own path.
            for (std::size_t n = 0; n < numbers.size(); ++n)
              ASSERT_NEAR(origin[n % 2] + table_numbers[n], numbers[n], 0.0101) << own_path;
          }
        }
        // An outline stored twice would make the table larger than the set of distinct glyphs, and
        // an entry that no glyph uses would leave its flag false.
        EXPECT_EQ(outlines.size(), distinct.size());
        EXPECT_TRUE(std::ranges::all_of(referred, [](bool r) { return r; }));
      }
    }
  }
}

}  // namespace
}  // namespace varqel::shaping
