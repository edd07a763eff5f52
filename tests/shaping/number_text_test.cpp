/*
 * Checks the number writers against std::to_chars or fixed texts, character for character. The
 * two-decimal writer must match fixed notation, while the JSON writer must give the shortest text
 * that reads back as the same float, and null where JSON has no number. The writers append to the
 * string they are given, so calls can follow one another.
 */
#include "shaping/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace varqel::shaping {
namespace {

std::string reference_two_decimals(float value) {
  char buffer[128];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, written.ptr);
}

std::string two_decimals(float value) {
  std::string out;
  append_two_decimals(out, value);
  return out;
}

TEST(TwoDecimals, WritesWhatFixedPointToCharsWrites) {
  // Mixes values near a rounding edge with extremes: 2.675f is stored slightly below 2.675 and so
  // becomes 2.67, while 9.995f and its larger neighbours test a possible carry into a new digit.
  std::vector<float> values = {0.0f, -0.0f, 0.005f, -0.001f, 0.125f, 0.375f, 2.675f, -2.675f, 1e-30f,
                               123456.789f, 9.995f, 99.995f, 999.995f, 9999.99f, 9999.995f, -9999.996f, 10000.0f,
                               99999.99f, 1e20f, -3e38f, std::numeric_limits<float>::infinity()};
  for (int eighths = -4000; eighths <= 4000; ++eighths) values.push_back(eighths / 8.0f / 100.0f);  // exact ties
  std::mt19937 random(4);
  std::uniform_real_distribution<float> frame(-2000.0f, 2000.0f);
  for (int i = 0; i < 200000; ++i) values.push_back(frame(random));
  for (float value : values) ASSERT_EQ(two_decimals(value), reference_two_decimals(value)) << value;
  EXPECT_EQ(two_decimals(-0.001f), "-0.00");
  EXPECT_EQ(two_decimals(12.5f), "12.50");
}

TEST(JsonNumber, IsTheShortestTextThatReadsBackAsTheSameFloat) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{27.0f, "27"}, {0.1f, "0.1"}, {45.696f, "45.696"}, {-0.0f, "-0"}, {1e-7f, "1e-07"},
               {std::numeric_limits<float>::quiet_NaN(), "null"}, {std::numeric_limits<float>::infinity(), "null"}};
  for (const auto& c : cases) {
    std::string out;
    append_json_number(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

TEST(JsonNumber, AMemberIsItsNameAndItsValue) {
  std::string out = "{\"glyph_id\":1";
  append_json_member(out, "pen_x", 45.696f);
  append_json_member(out, "y_offset", std::numeric_limits<float>::quiet_NaN());
  // The largest 32-bit value must be written as an integer: a float would round it to 4294967296.
  append_json_member(out, "cluster", std::uint32_t{4294967295u});
  append_json_member(out, std::string(60, 'n'), -0.5f);
  EXPECT_EQ(out, "{\"glyph_id\":1,\"pen_x\":45.696,\"y_offset\":null,\"cluster\":4294967295,\"" + std::string(60, 'n') +
                     "\":-0.5");
}

// Texts of recent values are kept: values that share a place, values that differ in one bit
// (0 and -0) and values that come back after others must each still get their own text.
TEST(JsonNumber, RecurringValuesGetTheirOwnTextWhateverCameBefore) {
  // 0 and -0 compare equal as floats yet need different texts, so a kept text has to be matched by
  // its bits.
  std::vector<float> values = {0.0f, -0.0f, 0.0f, 27.0f, std::nextafter(27.0f, 28.0f), 27.0f};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> frame(-2000.0f, 2000.0f);
  // Indexes 0 to 99 lie within the 106 values present when the drawing starts, so the same few
  // values keep coming back in random order.
  std::uniform_int_distribution<std::size_t> earlier(0, 99);
  for (int i = 0; i < 100; ++i) values.push_back(frame(random));
  for (int i = 0; i < 100000; ++i) values.push_back(values[earlier(random)]);
  for (const float value : values) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out = "[";
    append_json_number(out, value);
    ASSERT_EQ(out, "[" + std::string(buffer, written.ptr)) << value;
  }
}

}  // namespace
}  // namespace varqel::shaping
