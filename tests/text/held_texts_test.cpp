#include "text/held_texts.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varqel::text {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct HandClock {
  HeldTexts::Clock::time_point now{};
  std::function<HeldTexts::Clock::time_point()> reader() {
    return [this] { return now; };
  }
};

TEST(HeldTexts, EachTextIsTakenOnceByItsOwnName) {
  HeldTexts held(1 << 20, 60s);
  const std::string first = held.hold("M1 2Z").value();
  const std::string second = held.hold("M3 4Z").value();
  EXPECT_NE(first, second);
  EXPECT_EQ(held.take(second), "M3 4Z");
  EXPECT_EQ(held.take(second), std::nullopt);
  EXPECT_EQ(held.take("held-999"), std::nullopt);
  EXPECT_EQ(held.take(""), std::nullopt);
  EXPECT_EQ(held.take(first), "M1 2Z");
  EXPECT_EQ(held.bytes_held(), 0u);
  // A name is never given twice, not even once its text is gone.
  EXPECT_NE(held.hold("again"), first);
}

// However many wait at once, each is kept until its own name takes it, in any order.
TEST(HeldTexts, ManyTextsWaitAtOnceAndNoneIsLetGoForOthers) {
  HeldTexts held(1 << 20, 60s);
  std::vector<std::pair<std::string, std::string>> waiting;
  for (int i = 0; i < 500; ++i) {
    std::string text = "M" + std::to_string(i) + " 0Z";
    waiting.emplace_back(held.hold(text).value(), text);
  }
  std::ranges::shuffle(waiting, std::mt19937(33));
  for (const auto& [name, text] : waiting) EXPECT_EQ(held.take(name), text) << name;
  EXPECT_EQ(held.bytes_held(), 0u);
}

// Past the byte bound a new text is refused, and the texts held stay; taking one makes room.
TEST(HeldTexts, ANewTextIsRefusedOnlyWhenTheBytesHeldReachTheBound) {
  HeldTexts held(10, 60s);
  const std::string a = held.hold("aaaa").value();
  const std::string b = held.hold("bbbbbb").value();  // exactly full
  EXPECT_EQ(held.bytes_held(), 10u);
  EXPECT_EQ(held.hold("c"), std::nullopt);
  EXPECT_EQ(held.hold(std::string(11, 'x')), std::nullopt);
  EXPECT_EQ(held.take(a), "aaaa");
  const std::string c = held.hold("cccc").value();
  EXPECT_EQ(held.take(b), "bbbbbb");
  EXPECT_EQ(held.take(c), "cccc");
  EXPECT_EQ(held.hold(std::string(11, 'x')), std::nullopt) << "larger than the whole bound";
  EXPECT_EQ(held.hold("").has_value(), true);
}

// A text whose lifetime is over can no longer be taken, and its room is free again.
TEST(HeldTexts, ATextIsLetGoOnceItsLifetimeIsOver) {
  HandClock clock;
  HeldTexts held(10, 60s, clock.reader());
  const std::string old = held.hold("oooooooo").value();
  clock.now += 30s;
  const std::string young = held.hold("yy").value();
  EXPECT_EQ(held.hold("z"), std::nullopt);
  clock.now += 30s;  // the first text's minute is over, the second's is not
  const std::string next = held.hold("nnnnnnnn").value();
  EXPECT_EQ(held.take(old), std::nullopt);
  EXPECT_EQ(held.take(young), "yy");
  clock.now += 60s;
  EXPECT_EQ(held.take(next), std::nullopt);
  EXPECT_EQ(held.bytes_held(), 0u);
}

}  // namespace
}  // namespace varqel::text
