/*
 * Checks how the body of a call is turned into typed values. decode_arguments takes the command
 * name, the declared arguments and a body, and gives either one value per declaration, in declared
 * order, or an error text that names an argument and the command. The first member of a body says
 * whether its data is JSON; if not, the data is raw bytes and further arguments may travel as JSON
 * beside it. Byte arrays can also arrive as separate parts that the JSON refers to by marker. The
 * final test covers Arguments, which decodes on construction, looks values up by key and throws
 * instead of returning an error.
 */
#include <gtest/gtest.h>

#include "framework/arguments.h"

namespace varqel::framework {
namespace {

TEST(ArgumentReader, DeliversEveryTypeInDeclarationOrder) {
  const ArgumentDeclaration arguments[] = {
      arg::text("text"),        arg::bytes("fontBytes"),  arg::number("fontSize"), arg::optional_text("align"),
      arg::optional_number("pad"), arg::text_list("paths"), arg::flag("ok"),        arg::u16("port"),
      arg::optional_u32_list("starts"), arg::optional_u32_list("ends"),
  };
  // Keys arrive in any order; the values come back in the declared one.
  const std::string body = R"({"port":65535,"ok":true,"paths":["a","ب"],"pad":null,"starts":[0,4294967295],
      "fontBytes":[0,1,127,128,255],"fontSize":12,"text":"متن","ignored":{"fontBytes":[999]}})";
  // The "ignored" object contains a fontBytes of 999, which is no byte. Decoding still succeeds,
  // so nested keys are neither matched nor range-checked. 65535 and 4294967295 are the largest
  // values of u16 and u32.
  DecodedArguments decoded = decode_arguments("probe", arguments, {true, body});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // An absent optional argument still takes its slot, as std::monostate, so positions match the
  // declarations.
  ASSERT_EQ(decoded.values.size(), std::size(arguments));
  EXPECT_EQ(std::get<std::string>(decoded.values[0]), "متن");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded.values[1]), (std::vector<std::uint8_t>{0, 1, 127, 128, 255}));
  EXPECT_EQ(std::get<float>(decoded.values[2]), 12.0f);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[3]));  // absent
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[4]));  // null
  EXPECT_EQ(std::get<std::vector<std::string>>(decoded.values[5]), (std::vector<std::string>{"a", "ب"}));
  EXPECT_TRUE(std::get<bool>(decoded.values[6]));
  // The u16 comes back as std::uint64_t, the same type that a u64 argument uses.
  EXPECT_EQ(std::get<std::uint64_t>(decoded.values[7]), 65535u);
  EXPECT_EQ(std::get<std::vector<std::uint32_t>>(decoded.values[8]), (std::vector<std::uint32_t>{0, 4294967295u}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(decoded.values[9]));  // absent
}

TEST(ArgumentReader, AnyJsonKeepsTheWholeValue) {
  const ArgumentDeclaration arguments[] = {arg::u64("id"), arg::flag("ok"), arg::any_json("result")};
  const std::string result = R"({"list":[1,-2,3.5,"x",null,true,{"deep":[[]]}],"empty":{}})";
  DecodedArguments decoded =
      decode_arguments("mcp_respond", arguments, {true, R"({"id":7,"ok":false,"result":)" + result + "}"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<nlohmann::json>(decoded.values[2]), nlohmann::json::parse(result));

  decoded = decode_arguments("mcp_respond", arguments, {true, R"({"id":7,"ok":false,"result":null})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // For a required any-JSON argument, null is a value like others: the slot holds a JSON null and
  // not the std::monostate of an optional argument left out.
  EXPECT_TRUE(std::get<nlohmann::json>(decoded.values[2]).is_null());
}

// 16777217 is 2^24 + 1, which single precision cannot hold, so it rounds to the even neighbour
// 16777216. The integer literal -3 is accepted as a number too.
TEST(ArgumentReader, NumbersBecomeSinglePrecision) {
  const ArgumentDeclaration arguments[] = {arg::number("a"), arg::number("b"), arg::number("c")};
  DecodedArguments decoded = decode_arguments("probe", arguments, {true, R"({"a":-3,"b":0.1,"c":16777217})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<float>(decoded.values[0]), -3.0f);
  EXPECT_EQ(std::get<float>(decoded.values[1]), 0.1f);
  EXPECT_EQ(std::get<float>(decoded.values[2]), 16777216.0f);
}

// The largest float is about 3.4028e38, so 3.4e38 passes. 1e39 is still finite as a double and
// overflows on narrowing; the message spells the double out in full digits.
TEST(ArgumentReader, RefusesNumbersThatOverflowSinglePrecision) {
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

TEST(ArgumentReader, RefusesArgumentsNestedBeyondTheLimitAtOnce) {
  const ArgumentDeclaration arguments[] = {arg::u64("id"), arg::flag("ok"), arg::any_json("result")};
  // Builds arguments with exactly the given depth: the outer object is one level and depth - 1
  // arrays follow. A depth of 64 therefore has 63 brackets.
  const auto nested = [](int depth) {
    return R"({"id":1,"ok":true,"result":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // The object itself is the first level.
  DecodedArguments decoded = decode_arguments("mcp_respond", arguments, {true, nested(kMaxArgumentNesting)});
  EXPECT_TRUE(decoded.ok()) << decoded.error;
  // Depth is checked for the body as a whole, so the error names the first declared argument, not
  // the one that holds the nesting.
  const std::string too_deep =
      "invalid args `id` for command `mcp_respond`: the arguments are nested more than 64 levels deep";
  decoded = decode_arguments("mcp_respond", arguments, {true, nested(kMaxArgumentNesting + 1)});
  EXPECT_EQ(decoded.error, too_deep);
  // Ten million brackets, never closed: refused where the limit is passed.
  decoded = decode_arguments("mcp_respond", arguments,
                             {true, R"({"id":1,"ok":true,"result":)" + std::string(10'000'000, '[')});
  // The text is also incomplete JSON. Getting the depth error shows that reading stopped at the
  // limit and did not go on to the missing brackets.
  EXPECT_EQ(decoded.error, too_deep);
  // Deep nesting inside a key nobody reads counts as well.
  decoded = decode_arguments("mcp_respond", arguments, {true, R"({"other":)" + std::string(100, '[')});
  EXPECT_EQ(decoded.error, too_deep);
}

// Guards against loss or truncation in long lists.
TEST(ArgumentReader, ALargeByteArrayArrivesWhole) {
  std::string body = R"({"path":"/a.png","data":[)";
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 300000; ++i) {
    // The cast keeps the value modulo 256, so i = 37 gives 259 - 256 = 3. As 7 is odd, the
    // sequence runs through all 256 byte values.
    expected.push_back(static_cast<std::uint8_t>(i * 7));
    // The comma is left out after the last number, since JSON allows no trailing one.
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
TEST(ArgumentReader, ByteArraysSentAsPartsDecodeAsTheirNumbers) {
  // The length is given because the data begins with a zero byte; without it the string would end
  // up empty.
  const std::string bytes("\x00\x01\x80\xff", 4);
  const std::string numbers = "[0,1,128,255]";
  // A reference to a part is a JSON string made of this marker and the part's index.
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
  // Builds each case twice, once with numbers and once with parts. In the case with $ for both
  // text and fontBytes, the first becomes marker + "0" and the second marker + "1".
  for (const std::string body : cases) {
    std::string as_numbers, as_parts;
    InvokeBody parts_body;
    parts_body.part_marker = marker;
    for (const char c : body) {
      if (c != '$') {
        as_numbers += c;
        as_parts += c;
        continue;
      }
      as_numbers += numbers;
      // The index is the number of parts so far, so this has to run before the part is pushed.
      // dump() quotes the string and escapes its zero byte, which raw JSON text may not contain.
      as_parts += nlohmann::json(marker + std::to_string(parts_body.parts.size())).dump();
      parts_body.parts.push_back(std::make_shared<const std::string>(bytes));
    }
    parts_body.data = as_parts;
    // The numeric form supplies the expected result, so refusals for bytes in a text, list or
    // optional field need no wording of their own here.
    const DecodedArguments expected = decode_arguments("layout_text", arguments, {true, as_numbers});
    const DecodedArguments decoded = decode_arguments("layout_text", arguments, parts_body);
    EXPECT_EQ(decoded.error, expected.error) << body;
    EXPECT_EQ(decoded.values, expected.values) << body;
  }
  // A marker of another call, or a part that does not exist, is plain text.
  InvokeBody other{true, R"({"text":"\u0000n:0","fontBytes":[],"paths":[],"extra":"\u0000m:1"})"};
  // The text uses "n:" where this call's marker has "m:", and the other string asks for part 1
  // although just part 0 exists.
  other.part_marker = marker;
  other.parts.push_back(std::make_shared<const std::string>(bytes));
  const DecodedArguments plain = decode_arguments("layout_text", arguments, other);
  ASSERT_TRUE(plain.ok()) << plain.error;
  // Explicit length again, as the expected text starts with a zero byte and is four characters
  // long.
  EXPECT_EQ(std::get<std::string>(plain.values[0]), std::string("\0n:0", 4));
  EXPECT_EQ(std::get<nlohmann::json>(plain.values[4]), std::string("\0m:1", 4));
}

// The framework's own commands read the same way: optional flags, lists and values, and
// signed integers (the page's listener ids), each refused with the reader's wording.
TEST(ArgumentReader, OptionalKindsAndSignedIntegers) {
  // The handler is required and the other three are optional, so a body with the handler alone is
  // accepted.
  const ArgumentDeclaration arguments[] = {arg::i64("handler"), arg::optional_flag("recursive"),
                                           arg::optional_text_list("buttons"), arg::optional_any_json("filters")};
  // 9223372036854775807 is the largest i64. One more is an "invalid value", while a fraction or a
  // string is an "invalid type". The body "[1]" is valid JSON but has no keys, so it is reported
  // as missing the first required one.
  struct Case {
    const char* body;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"handler":-7})", ""},
      {R"({"handler":9223372036854775807,"recursive":null,"buttons":null,"filters":null})", ""},
      {R"({"handler":9223372036854775808})",
       "invalid args `handler` for command `c`: invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"handler":1.5})", "invalid args `handler` for command `c`: invalid type: floating point `1.5`, expected i64"},
      {R"({"handler":"1"})", "invalid args `handler` for command `c`: invalid type: string \"1\", expected i64"},
      {R"({"handler":1,"recursive":"yes"})",
       "invalid args `recursive` for command `c`: invalid type: string \"yes\", expected a boolean"},
      {R"({"handler":1,"buttons":["OK",2]})",
       "invalid args `buttons` for command `c`: invalid type: integer `2`, expected a string"},
      {R"({"handler":1,"buttons":"OK"})",
       "invalid args `buttons` for command `c`: invalid type: string \"OK\", expected a sequence"},
      {"[1]", "invalid args `handler` for command `c`: command c missing required key handler"},
  };
  for (const auto& c : cases) {
    // Compares error texts only; the decoded values are checked after the loop.
    EXPECT_EQ(decode_arguments("c", arguments, {true, c.body}).error, c.error) << c.body;
  }
  const DecodedArguments given =
      decode_arguments("c", arguments, {true, R"({"handler":3,"recursive":true,"buttons":["a"],"filters":[{"n":1}]})"});
  ASSERT_TRUE(given.ok()) << given.error;
  EXPECT_EQ(std::get<std::int64_t>(given.values[0]), 3);
  EXPECT_TRUE(std::get<bool>(given.values[1]));
  EXPECT_EQ(std::get<std::vector<std::string>>(given.values[2]), std::vector<std::string>{"a"});
  EXPECT_EQ(std::get<nlohmann::json>(given.values[3]), nlohmann::json::parse(R"([{"n":1}])"));
}

// A file sent as the call's whole body is its byte-payload argument, with the others in the
// JSON beside it; a command without one refuses a byte body.
TEST(ArgumentReader, AByteBodyIsThePayloadArgument) {
  const ArgumentDeclaration write[] = {arg::text("path"), arg::byte_payload("data")};
  // Six bytes: four characters, a zero and 0xff. The explicit length keeps the part after the
  // zero, so the test covers data that is neither text nor valid UTF-8.
  const std::string pdf("%PDF\0\xff", 6);
  // With false, the second member is the payload itself and the third holds the remaining
  // arguments as JSON.
  DecodedArguments decoded = decode_arguments("plugin:fs|write_file", write, {false, pdf, R"({"path":"/t/a.pdf"})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<std::string>(decoded.values[0]), "/t/a.pdf");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded.values[1]), std::vector<std::uint8_t>(pdf.begin(), pdf.end()));
  // The same arguments as numbers in JSON arrive the same.
  decoded = decode_arguments("plugin:fs|write_file", write, {true, R"({"path":"/t/a.pdf","data":[37,80,68,70,0,255]})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(decoded.values[1]), std::vector<std::uint8_t>(pdf.begin(), pdf.end()));

  // With no JSON beside the payload, the path has no source and is reported as missing.
  EXPECT_EQ(decode_arguments("plugin:fs|write_file", write, {false, pdf}).error,
            "invalid args `path` for command `plugin:fs|write_file`: command plugin:fs|write_file missing required key path");
  // A bytes argument is read from JSON and cannot take the body, unlike byte_payload. The whole
  // call is then refused at its first argument, even though the path is present in the JSON beside
  // it.
  const ArgumentDeclaration no_payload[] = {arg::text("path"), arg::bytes("data")};
  EXPECT_EQ(decode_arguments("write_export_file", no_payload, {false, pdf, R"({"path":"/t/a.pdf"})"}).error,
            "invalid args `path` for command `write_export_file`: command write_export_file expected a value for key "
            "path but the IPC call used a bytes payload");
}

// An any-JSON payload: a value in the JSON arguments, or its JSON text as the call's whole
// body, passed on unread.
TEST(ArgumentReader, AnAnyJsonPayloadIsAValueOrTheJsonTextOfTheBody) {
  const ArgumentDeclaration respond[] = {arg::u64("id"), arg::flag("ok"), arg::json_payload("result")};
  // Covers a string, an object, an array, null and a fraction, since a payload sent within the
  // JSON may be any kind of value.
  for (const std::string result : {R"("a text answer")", R"({"a":[1,{"b":null}]})", "[1,2,3]", "null", "2.5"}) {
    DecodedArguments decoded =
        decode_arguments("mcp_respond", respond, {true, R"({"id":987654321,"ok":true,"result":)" + result + "}"});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(std::get<nlohmann::json>(decoded.values[2]), nlohmann::json::parse(result)) << result;
  }
  const std::string text = R"("not read \ud800 here")";
  DecodedArguments decoded = decode_arguments("mcp_respond", respond, {false, text, R"({"id":7,"ok":false})"});
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(std::get<std::uint64_t>(decoded.values[0]), 7u);
  // Unparsed text is delivered as a binary JSON value, so a receiver can tell it from a value that
  // was already parsed.
  EXPECT_EQ(std::get<nlohmann::json>(decoded.values[2]),
            nlohmann::json::binary(std::vector<std::uint8_t>(text.begin(), text.end())));
  // The payload is still required: a JSON body without the key is refused, not taken as null.
  EXPECT_EQ(decode_arguments("mcp_respond", respond, {true, R"({"id":7,"ok":false})"}).error,
            "invalid args `result` for command `mcp_respond`: command mcp_respond missing required key result");
}

TEST(ArgumentReader, ArgumentsAreLookedUpByTheirKey) {
  const ArgumentDeclaration declared[] = {arg::text("path"), arg::optional_flag("recursive"),
                                          arg::optional_any_json("filters")};
  const Arguments args("plugin:fs|mkdir", declared, {true, R"({"path":"/a","filters":{"x":1}})"});
  EXPECT_EQ(args.text("path"), "/a");
  // The key was not sent, so the result is the fallback passed in. Asking with both fallbacks
  // shows that neither value is built in.
  EXPECT_FALSE(args.flag("recursive", false));
  EXPECT_TRUE(args.flag("recursive", true));
  EXPECT_EQ(args.json("filters"), nlohmann::json::parse(R"({"x":1})"));
  // Asking for an undeclared key is a mistake in the calling code, hence std::logic_error;
  // unacceptable input from the page is reported as CommandError.
  EXPECT_THROW(args.text("other"), std::logic_error);
  try {
    // Lets a command refuse a value that decoded properly but has the wrong shape, with the same
    // prefix that the reader puts on its own errors. The next line is reached only if nothing was
    // thrown.
    args.fail("filters", "expected a list of {name, extensions}");
    ADD_FAILURE() << "did not refuse";
  } catch (const CommandError& error) {
    EXPECT_STREQ(error.what(), "invalid args `filters` for command `plugin:fs|mkdir`: expected a list of {name, extensions}");
  }
  try {
    // Decoding happens in the constructor, so a wrong type throws before a value can be asked for.
    Arguments("plugin:fs|mkdir", declared, {true, R"({"path":3})"});
    ADD_FAILURE() << "accepted";
  } catch (const CommandError& error) {
    EXPECT_STREQ(error.what(), "invalid args `path` for command `plugin:fs|mkdir`: invalid type: integer `3`, expected a string");
  }
}

}  // namespace
}  // namespace varqel::framework
