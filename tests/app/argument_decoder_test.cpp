/*
 * Runs decode_arguments on JSON bodies and compares the typed values, or the exact refusal
 * sentence, with what the declarations call for. A test builds an array of argument declarations
 * and passes it with a command name and a body; the name reappears in the refusal text. Values are
 * found by their position in the declaration array, so the indexes below follow the order of that
 * array. Where values are read one by one, ok() is asserted first, so that a refusal prints its
 * sentence instead of failing on a missing value. The later tests cover the nesting limit, large
 * arrays and byte arrays carried beside the JSON.
 */
#include <gtest/gtest.h>

#include "app/argument_decoder.h"
#include "app/command_table.h"

namespace varqel::app {
namespace {

// The body holds the largest u16 and u32 values, 65535 and 4294967295, as well as the byte limits
// 0 and 255. The undeclared key "ignored" contains a second fontBytes with 999, which is no byte:
// it must neither cause a refusal nor replace the real one.
TEST(ArgumentDecoder, DeliversEveryTypeInDeclarationOrder) {
  const ArgumentDeclaration arguments[] = {
      arg::text("text"),        arg::bytes("fontBytes"),  arg::number("fontSize"), arg::optional_text("align"),
      arg::optional_number("pad"), arg::text_list("paths"), arg::flag("ok"),        arg::u16("port"),
      arg::optional_u32_list("starts"), arg::optional_u32_list("ends"),
  };
  // Keys arrive in any order; the values come back in the declared one.
  const std::string body = R"({"port":65535,"ok":true,"paths":["a","ب"],"pad":null,"starts":[0,4294967295],
      "fontBytes":[0,1,127,128,255],"fontSize":12,"text":"متن","ignored":{"fontBytes":[999]}})";
  DecodedArguments decoded = decode_arguments("probe", arguments, {true, body});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // Absent optional arguments still take a slot, holding monostate; otherwise the indexes after
  // them would shift.
  ASSERT_EQ(decoded.values.size(), std::size(arguments));
  EXPECT_EQ(std::get<std::string>(decoded.values[0]), "متن");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded.values[1]), (std::vector<std::uint8_t>{0, 1, 127, 128, 255}));
  EXPECT_EQ(std::get<float>(decoded.values[2]), 12.0f);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[3]));  // absent
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[4]));  // null
  EXPECT_EQ(std::get<std::vector<std::string>>(decoded.values[5]), (std::vector<std::string>{"a", "ب"}));
  EXPECT_TRUE(std::get<bool>(decoded.values[6]));
  // A u16 argument is held as a 64-bit integer, so std::get must name that type; naming uint16_t
  // would not match.
  EXPECT_EQ(std::get<std::uint64_t>(decoded.values[7]), 65535u);
  EXPECT_EQ(std::get<std::vector<std::uint32_t>>(decoded.values[8]), (std::vector<std::uint32_t>{0, 4294967295u}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[9]));  // absent
}

TEST(ArgumentDecoder, AnyJsonKeepsTheWholeValue) {
  const ArgumentDeclaration arguments[] = {arg::u64("id"), arg::flag("ok"), arg::any_json("result")};
  const std::string result = R"({"list":[1,-2,3.5,"x",null,true,{"deep":[[]]}],"empty":{}})";
  DecodedArguments decoded =
      decode_arguments("mcp_respond", arguments, {true, R"({"id":7,"ok":false,"result":)" + result + "}"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<nlohmann::json>(decoded.values[2]), nlohmann::json::parse(result));

  // For any_json, null is a value in its own right and arrives as a JSON null, unlike the optional
  // number above, where null becomes monostate.
  decoded = decode_arguments("mcp_respond", arguments, {true, R"({"id":7,"ok":false,"result":null})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_TRUE(std::get<nlohmann::json>(decoded.values[2]).is_null());
}

TEST(ArgumentDecoder, NumbersBecomeSinglePrecision) {
  const ArgumentDeclaration arguments[] = {arg::number("a"), arg::number("b"), arg::number("c")};
  DecodedArguments decoded = decode_arguments("probe", arguments, {true, R"({"a":-3,"b":0.1,"c":16777217})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<float>(decoded.values[0]), -3.0f);
  EXPECT_EQ(std::get<float>(decoded.values[1]), 0.1f);
  // 16777217 is 2^24 + 1, one more than a float's 24-bit significand can hold exactly; it rounds
  // to 16777216. Lost precision is accepted, only overflow is refused.
  EXPECT_EQ(std::get<float>(decoded.values[2]), 16777216.0f);
}

// The largest finite float is about 3.4028e38, so 3.4e38 passes in either sign and 1e39 does not.
// The refusal names the argument at fault and writes the number out in full digits, without an
// exponent.
TEST(ArgumentDecoder, RefusesNumbersThatOverflowSinglePrecision) {
  const ArgumentDeclaration arguments[] = {arg::number("fontSize"), arg::optional_number("pad")};
  const struct {
    const char* body;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"fontSize":3.4e38,"pad":-3.4e38})", ""},
      {R"({"fontSize":1e39})",
       "invalid args `fontSize` for command `layout_text`: invalid value: floating point `1000000000000000000000000000000000000000.0`, expected a finite f32"},
      {R"({"fontSize":12,"pad":-1e39})",
       "invalid args `pad` for command `layout_text`: invalid value: floating point `-1000000000000000000000000000000000000000.0`, expected a finite f32"},
  };
  for (const auto& c : cases) {
    const DecodedArguments decoded = decode_arguments("layout_text", arguments, {true, c.body});
    EXPECT_EQ(decoded.error, c.error) << c.body;
  }
}

TEST(ArgumentDecoder, RefusesArgumentsNestedBeyondTheLimitAtOnce) {
  const ArgumentDeclaration arguments[] = {arg::u64("id"), arg::flag("ok"), arg::any_json("result")};
  const auto nested = [](int depth) {
    // The outer object plus depth - 1 arrays make depth levels: a depth of 64 gives 63 pairs of
    // brackets.
    return R"({"id":1,"ok":true,"result":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // The object itself is the first level.
  DecodedArguments decoded = decode_arguments("mcp_respond", arguments, {true, nested(framework::kMaxArgumentNesting)});
  EXPECT_TRUE(decoded.ok()) << decoded.error;
  // The sentence names `id`, the first declared argument, although the nesting sits elsewhere, and
  // it spells out 64, so changing kMaxArgumentNesting means changing this text too.
  const std::string too_deep =
      "invalid args `id` for command `mcp_respond`: the arguments are nested more than 64 levels deep";
  decoded = decode_arguments("mcp_respond", arguments, {true, nested(framework::kMaxArgumentNesting + 1)});
  EXPECT_EQ(decoded.error, too_deep);
  // Ten million brackets, never closed: refused where the limit is passed.
  decoded = decode_arguments("mcp_respond", arguments,
                             {true, R"({"id":1,"ok":true,"result":)" + std::string(10'000'000, '[')});
  EXPECT_EQ(decoded.error, too_deep);
  // Deep nesting inside a key nobody reads counts as well.
  decoded = decode_arguments("mcp_respond", arguments, {true, R"({"other":)" + std::string(100, '[')});
  // This body also lacks its declared arguments and is never closed, yet the nesting is what gets
  // reported.
  EXPECT_EQ(decoded.error, too_deep);
}

TEST(ArgumentDecoder, ALargeByteArrayArrivesWhole) {
  std::string body = R"({"path":"/a.png","data":[)";
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 300000; ++i) {
    // The cast keeps the value modulo 256, so i = 37 gives 259 - 256 = 3. As 7 is odd, the
    // sequence passes through all 256 byte values before it repeats.
    expected.push_back(static_cast<std::uint8_t>(i * 7));
    body += std::to_string(expected.back()) + (i + 1 < 300000 ? "," : "");
  }
  body += "]}";
  const ArgumentDeclaration arguments[] = {arg::text("path"), arg::bytes("data")};
  DecodedArguments decoded = decode_arguments("write_export_file", arguments, {true, body});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded.values[1]), expected);
}

// A byte array sent beside the JSON decodes exactly as the same array written as numbers,
// refusals included.
TEST(ArgumentDecoder, ByteArraysSentAsPartsDecodeAsTheirNumbers) {
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty. These four bytes must stay equal to the numbers in the next line.
  const std::string bytes("\x00\x01\x80\xff", 4);
  const std::string numbers = "[0,1,128,255]";
  const std::string marker = std::string(1, '\0') + "m:";
  const ArgumentDeclaration arguments[] = {arg::text("text"), arg::bytes("fontBytes"), arg::optional_text("align"),
                                           arg::text_list("paths"), arg::any_json("extra")};
  // $ stands for the byte array.
  const char* cases[] = {
      R"({"text":"t","fontBytes":$,"paths":[],"extra":1})",
      R"({"text":"t","fontBytes":$,"paths":[],"extra":{"inner":[$]}})",
      R"({"text":"t","fontBytes":$,"paths":[],"extra":$})",
      R"({"text":$,"fontBytes":$,"paths":[],"extra":1})",
      R"({"text":"t","fontBytes":$,"align":$,"paths":[],"extra":1})",
      R"({"text":"t","fontBytes":$,"paths":["a",$],"extra":1})",
      R"({"text":"t","fontBytes":[1,$],"paths":[],"extra":1})",
      R"({"text":"t","fontBytes":$,"paths":[],"extra":1,"unread":$})",
  };
  for (const std::string body : cases) {
    std::string as_numbers, as_parts;
    framework::InvokeBody parts_body;
    parts_body.part_marker = marker;
    for (const char c : body) {
      if (c != '$') {
        as_numbers += c;
        as_parts += c;
        continue;
      }
      as_numbers += numbers;
      as_parts += nlohmann::json(marker + std::to_string(parts_body.parts.size())).dump();
      parts_body.parts.push_back(std::make_shared<const std::string>(bytes));
    }
    parts_body.data = as_parts;
    // The numeric form supplies the expected result, so cases with an array in the wrong place
    // need no refusal text written here.
    const DecodedArguments expected = decode_arguments("layout_text", arguments, {true, as_numbers});
    const DecodedArguments decoded = decode_arguments("layout_text", arguments, parts_body);
    EXPECT_EQ(decoded.error, expected.error) << body;
    EXPECT_EQ(decoded.values, expected.values) << body;
  }
  // A marker of another call, or a part that does not exist, is plain text.
  framework::InvokeBody other{true, R"({"text":"\u0000n:0","fontBytes":[],"paths":[],"extra":"\u0000m:1"})"};
  other.part_marker = marker;
  // With one part only index 0 exists, so "m:1" points past the end, while "n:0" has a valid index
  // but the wrong letter.
  other.parts.push_back(std::make_shared<const std::string>(bytes));
  const DecodedArguments plain = decode_arguments("layout_text", arguments, other);
  ASSERT_TRUE(plain.ok()) << plain.error;
  EXPECT_EQ(std::get<std::string>(plain.values[0]), std::string("\0n:0", 4));
  EXPECT_EQ(std::get<nlohmann::json>(plain.values[4]), std::string("\0m:1", 4));
}

}  // namespace
}  // namespace varqel::app
