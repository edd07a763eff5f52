/*
 * Feeds hand-written call bodies to Args and checks the values it hands out and the sentences of
 * the CommandErrors it throws. A body is either JSON text, with byte strings optionally sent
 * beside it as numbered parts, or raw bytes with the other arguments as separate JSON. The
 * constructor does the parsing and refuses bad byte lists, deep nesting and bodies that are no
 * object, while a value of the wrong type is reported when it is read. That is why some tests wrap
 * only the construction in failure() and others only the read.
 */
#include <gtest/gtest.h>

#include "framework/command_args.h"

namespace varqel::framework {
namespace {

InvokeBody json(std::string text) { return InvokeBody{true, std::move(text)}; }

// Gives the message of the CommandError the action throws, or an empty text when it throws
// nothing. Another exception type is not caught here and fails the test, so a parser's own error
// must not leak out of Args.
std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const CommandError& error) {
    return error.what();
  }
  return "";
}

TEST(Args, ReadsByteArraysIntoBytes) {
  Args args("plugin:fs|write_file", json(R"({"path":"/t/varqel-a","data":[0,1,127,255],"x":{"y":[1,{"z":2}]}})"),
            {"data"});
  EXPECT_EQ(args.text("path"), "/t/varqel-a");
  EXPECT_EQ(args.bytes("data"), std::string("\x00\x01\x7f\xff", 4));
  EXPECT_EQ(args.value("x"), nlohmann::json::parse(R"({"y":[1,{"z":2}]})"));
}

TEST(Args, ReadsByteArraysSentBesideTheJson) {
  InvokeBody body = json(R"({"path":"/t/varqel-a","data":"\u0000m:0","x":["\u0000m:1"],"s":"\u0000m:2"})");
  body.part_marker = std::string(1, '\0') + "m:";
  body.parts = {std::make_shared<const std::string>("\x00\x01\x7f\xff", 4), std::make_shared<const std::string>("\x02")};
  Args args("plugin:fs|write_file", body, {"data"});
  EXPECT_EQ(args.bytes("data"), std::string("\x00\x01\x7f\xff", 4));
  EXPECT_EQ(args.value("x"), nlohmann::json::parse("[[2]]"));  // elsewhere, the numbers it stands for
  EXPECT_EQ(args.text("s"), std::string("\0m:2", 4));          // no such part: plain text
}

TEST(Args, TakesAByteBodyAsTheFirstByteArgumentWithTheOthersBesideIt) {
  // The length 6 is needed: the bytes hold a NUL after "%PDF", and a plain literal would end
  // there.
  Args args("plugin:fs|write_file", InvokeBody{false, std::string("%PDF\0\xff", 6), R"({"path":"/t/varqel-a.pdf"})"},
            {"data"});
  EXPECT_EQ(args.text("path"), "/t/varqel-a.pdf");
  EXPECT_EQ(args.bytes("data"), std::string("%PDF\0\xff", 6));
}

TEST(Args, RefusesBytesOutOfRange) {
  for (const char* data : {"[256]", "[-1]", "[1.5]", "[\"a\"]", "[[1]]", "[{}]"}) {
    std::string body = std::string(R"({"path":"/p","data":)") + data + "}";
    // Nothing is read from the object, so the refusal has to come from the constructor.
    EXPECT_NE(failure([&] { Args("plugin:fs|write_file", json(body), {"data"}); }), "") << data;
  }
}

TEST(Args, NamesTheKeyAndCommandOfAMismatch) {
  struct Case {
    const char* body;
    std::function<void(const Args&)> read;
    const char* sentence;
  } cases[] = {
      {"{}", [](const Args& a) { a.text("path"); },
       "invalid args `path` for command `plugin:fs|exists`: command plugin:fs|exists missing required key path"},
      {R"({"path":3})", [](const Args& a) { a.text("path"); },
       "invalid args `path` for command `plugin:fs|exists`: invalid type: number, expected a string"},
      {R"({"recursive":"yes"})", [](const Args& a) { a.flag("recursive", false); },
       "invalid args `recursive` for command `plugin:fs|exists`: invalid type: string, expected a boolean"},
      {R"({"paths":["a",1]})", [](const Args& a) { a.text_list("paths"); },
       "invalid args `paths` for command `plugin:fs|exists`: invalid type: array, expected a list of strings"},
      {R"({"data":"AAEC"})", [](const Args& a) { a.bytes("data"); },
       "invalid args `data` for command `plugin:fs|exists`: invalid type: string, expected a list of bytes"},
  };
  for (const auto& c : cases) {
    // Built outside failure(), so a body refused too early fails the test instead of passing for a
    // read error. No byte arguments are declared, so "AAEC" stays a plain string.
    Args args("plugin:fs|exists", json(c.body));
    EXPECT_EQ(failure([&] { c.read(args); }), c.sentence) << c.body;
  }
}

TEST(Args, RefusesArgumentsNestedBeyondTheLimit) {
  // The brackets are never closed, yet the error expected is about depth, not syntax: the limit
  // has to stop the work long before the ten millionth bracket.
  const std::string deep = R"({"filters":)" + std::string(10'000'000, '[');
  try {
    Args args("plugin:dialog|open", InvokeBody{true, deep});
    FAIL() << "accepted";
  } catch (const CommandError& error) {
    EXPECT_STREQ(error.what(),
                 "invalid args for command `plugin:dialog|open`: the arguments are nested more than 64 levels deep");
  }
  // The outer object is a level too, so one bracket fewer than the limit makes the deepest nesting
  // still accepted.
  const std::string allowed = R"({"filters":)" + std::string(kMaxArgumentNesting - 1, '[') +
                              std::string(kMaxArgumentNesting - 1, ']') + "}";
  EXPECT_TRUE(Args("plugin:dialog|open", InvokeBody{true, allowed}).value("filters").is_array());
}

TEST(Args, RefusesABodyThatIsNotAnObject) {
  EXPECT_NE(failure([] { Args("c", json("[1,2]")); }), "");
  EXPECT_NE(failure([] { Args("c", json("{\"a\":")); }), "");
  // Raw bytes with no byte argument declared have no key to go under.
  EXPECT_NE(failure([] { Args("c", InvokeBody{false, "raw"}); }), "");
}

}  // namespace
}  // namespace varqel::framework
