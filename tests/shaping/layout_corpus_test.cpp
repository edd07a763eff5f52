#include "shaping/layout_corpus.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shaping/shipped_stand_in_fonts.h"

namespace varqel::shaping {
namespace {

std::vector<std::string> recorded_digests() {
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
    ASSERT_EQ(digests.size(), recorded.size());
    for (std::size_t i = 0; i < digests.size(); ++i) EXPECT_EQ(digests[i], recorded[i]) << "pass " << pass;
  }
}

}  // namespace
}  // namespace varqel::shaping
