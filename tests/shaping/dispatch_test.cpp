#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "app/dispatcher.h"
#include "fonts/font_files.h"
#include "shaping/layout_text.h"

namespace varqel::shaping {
namespace {

using framework::InvokeAnswer;

// Layout and shaping run on the worker pool: the answer comes from another thread.
InvokeAnswer dispatch(const std::string& command, const std::string& body) {
  auto replies = std::make_shared<std::atomic<int>>(0);
  auto answered = std::make_shared<std::promise<InvokeAnswer>>();
  std::future<InvokeAnswer> answer = answered->get_future();
  EXPECT_TRUE(app::dispatch_command({command, {true, body}, [replies, answered](InvokeAnswer a) {
                                       if (replies->fetch_add(1) == 0) answered->set_value(std::move(a));
                                     }}));
  EXPECT_EQ(answer.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  InvokeAnswer result = answer.get();
  EXPECT_EQ(replies->load(), 1);
  return result;
}

TEST(LayoutTextCommand, AnswersThroughTheDispatcherAsWhenCalledDirectly) {
  const auto font = test::read_font_file(test::kNastaliq);
  const std::string text = "سال 2024 میں کتاب Urdu ہے\nدوسرا پیراگراف";
  nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 24},   {"frameWidth", 180.5},
                            {"align", "justify"},   {"lineHeight", 1.8}, {"top", nullptr}};
  const InvokeAnswer answer = dispatch("layout_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  const InvokeAnswer direct =
      answer_layout({text, font, 24, 180.5f, std::string("justify"), 1.8f, std::nullopt, std::nullopt});
  EXPECT_EQ(answer.body, direct.body);
  const auto parsed = nlohmann::json::parse(answer.body);
  EXPECT_GT(parsed["lines"].size(), 1u);
  EXPECT_EQ(parsed.begin().key(), "lines");
}

TEST(LayoutTextCommand, AcceptsAbsentOrNullOptionsAndAnswersTheFontSentence) {
  for (const char* body : {R"({"text":"a","fontBytes":[],"fontSize":12,"frameWidth":300})",
                           R"({"text":"a","fontBytes":[0,255],"fontSize":1,"frameWidth":2,"align":null,)"
                           R"("lineHeight":null,"pad":null,"top":null})"}) {
    const InvokeAnswer answer = dispatch("layout_text", body);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, "Failed to parse font (not a valid ttf/otf)");
  }
  const InvokeAnswer shaped = dispatch("shape_text", R"({"text":"a","fontBytes":[],"fontSize":12})");
  EXPECT_EQ(shaped.body, "Failed to parse font (not a valid ttf/otf)");
}

TEST(ShapeTextCommand, AnswersTheShapeResultThroughTheDispatcher) {
  const auto font = test::read_font_file(test::kNaskh);
  const nlohmann::json request = {{"text", "کتاب"}, {"fontBytes", font}, {"fontSize", 20}};
  const InvokeAnswer answer = dispatch("shape_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  const auto parsed = nlohmann::json::parse(answer.body);
  EXPECT_EQ(parsed["rtl"], true);
  EXPECT_FALSE(parsed["glyphs"].empty());
}

}  // namespace
}  // namespace varqel::shaping
