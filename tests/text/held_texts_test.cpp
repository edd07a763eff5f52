#include "text/held_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varqel::text {
namespace {

TEST(HeldTexts, EachTextIsTakenOnceByItsOwnName) {
  HeldTexts held(4);
  const std::string first = held.hold("M1 2Z");
  const std::string second = held.hold("M3 4Z");
  EXPECT_NE(first, second);
  EXPECT_EQ(held.take(second), "M3 4Z");
  EXPECT_EQ(held.take(second), std::nullopt);
  EXPECT_EQ(held.take("held-999"), std::nullopt);
  EXPECT_EQ(held.take(""), std::nullopt);
  EXPECT_EQ(held.take(first), "M1 2Z");
  EXPECT_EQ(held.size(), 0u);
  // A name is never given twice, not even once its text is gone.
  EXPECT_NE(held.hold("again"), first);
}

TEST(HeldTexts, WhenFullTheOldestTextIsLetGo) {
  HeldTexts held(3);
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(held.hold(std::to_string(i)));
  EXPECT_EQ(held.size(), 3u);
  EXPECT_EQ(held.take(names[0]), std::nullopt);
  EXPECT_EQ(held.take(names[1]), std::nullopt);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(held.take(names[i]), std::to_string(i));
}

}  // namespace
}  // namespace varqel::text
