/*
 * Checks how the relay passes a tool call to the editor, waits for the answer with the same id and
 * turns it into a tool result. A call blocks until it is answered, fails or runs out of time, so
 * where an answer is needed the test makes the call on another thread, takes its id from
 * ScriptedEditor and answers from its own thread. Answers come as a value, as JSON text or as two
 * pieces around a held text. Failures come back as results marked isError, and waiting_calls()
 * returning to zero shows that no call was left behind.
 */
#include "mcp/editor_relay.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "mcp/json_rpc.h"
#include "scripted_editor.h"

namespace varqel::mcp {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

using testing::ScriptedEditor;

// Builds the result expected by the tests: a list with one text item, and the error flag.
// json::array keeps that list an array, since nested braces alone could be read as an object.
json text_result(const std::string& text, bool is_error) {
  return {{"content", json::array({{{"type", "text"}, {"text", text}}})}, {"isError", is_error}};
}

struct AnswerCase {
  bool ok;
  json result;
  json expected;
};

TEST(EditorRelay, TurnsEachAnswerIntoItsToolResult) {
  // The keys are given out of order on purpose: the JSON library sorts them, so the expected text
  // starts with "a". An object is also passed on as structuredContent, which an array, null or an
  // error is not. An object sent with an error is written on one line, without indentation.
  const json object = {{"b", 1}, {"a", {{"d", "ورق"}, {"c", nullptr}}}};
  json with_structure = text_result("{\n  \"a\": {\n    \"c\": null,\n    \"d\": \"ورق\"\n  },\n  \"b\": 1\n}", false);
  with_structure["structuredContent"] = object;
  const std::vector<AnswerCase> cases = {
      {true, "plain text", text_result("plain text", false)},
      {true, object, with_structure},
      {true, json::array({1, 2}), text_result("[\n  1,\n  2\n]", false)},
      {true, nullptr, text_result("null", false)},
      {false, "Frame not found.", text_result("Frame not found.", true)},
      {false, {{"why", "no"}, {"code", 3}}, text_result(R"({"code":3,"why":"no"})", true)},
  };
  ScriptedEditor editor;
  EditorRelay relay(editor.link(), 10s);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The lambda refers to the loop's variables, so the call has to be finished with result.get()
    // before the next turn.
    auto result = std::async(std::launch::async, [&] { return relay.call_editor_tool("get_document", {{"x", i}}); });
    const std::uint64_t id = editor.id_of(i);
    relay.respond(id, cases[i].ok, cases[i].result);
    EXPECT_EQ(result.get(), cases[i].expected) << i;
    EXPECT_EQ(editor.call(i), (json{{"id", id}, {"tool", "get_document"}, {"args", {{"x", i}}}}));
  }
  EXPECT_EQ(relay.waiting_calls(), 0u);
}

// The page sends each answer as the JSON text of its value; the reply written for the client
// is byte for byte the one written for the same answer given as a value.
TEST(EditorRelay, AnAnswerSentAsJsonTextIsWrittenAsTheSameReply) {
  struct EncodedCase {
    bool ok;
    std::string text;
    json expected;
  };
  // The last four texts are broken: half a surrogate pair, a closing quote that is escaped, an
  // object cut short, and a C3 byte without its continuation. They give an error result although
  // `ok` is true.
  const std::vector<EncodedCase> cases = {
      {true, R"("<svg aria-label=\"ورق\"><path d=\"M1 2\"/></svg>")",
       text_result(R"(<svg aria-label="ورق"><path d="M1 2"/></svg>)", false)},
      {true, R"("tab\t nl\n cr\r \u001f \\ \/ \u00e9 \ud83d\ude00 \uD83D\uDE00")",
       text_result("tab\t nl\n cr\r \x1f \\ / é 😀 😀", false)},
      {true, R"({"b":1,"a":"x"})", [] {
         // A small function builds this case, since the structured part has to be added after
         // text_result has returned.
         json result = text_result("{\n  \"a\": \"x\",\n  \"b\": 1\n}", false);
         result["structuredContent"] = {{"a", "x"}, {"b", 1}};
         return result;
       }()},
      {true, "null", text_result("null", false)},
      {false, R"("Frame not found.")", text_result("Frame not found.", true)},
      {true, R"("lone \ud800")", text_result("The editor's answer could not be read.", true)},
      {true, R"("cut off \")", text_result("The editor's answer could not be read.", true)},
      {true, "{\"a\":", text_result("The editor's answer could not be read.", true)},
      {true, "\"bad \xC3\x28\"", text_result("The editor's answer could not be read.", true)},
  };
  ScriptedEditor editor;
  EditorRelay relay(editor.link(), 10s);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto result = std::async(std::launch::async, [&] { return relay.call_editor_tool("render_text_svg", {}); });
    const std::string& text = cases[i].text;
    relay.respond_encoded(editor.id_of(i), cases[i].ok, std::vector<std::uint8_t>(text.begin(), text.end()));
    // Both sides are written out before comparing, because what counts is the text sent to the
    // client, not just equal values.
    EXPECT_EQ(compact_json(result.get()), compact_json(cases[i].expected)) << text;
  }
}

// The page sends the text around a long middle the host holds; the reply is byte for byte the
// one written for the whole text given as a value.
TEST(EditorRelay, ATextAnswerAroundAHeldTextIsWrittenAsTheWholeText) {
  struct SplicedCase {
    std::string pieces;  // as the page sends them
    std::string before;  // the same, read
    std::string after;
  };
  // The pieces are a JSON array of two strings, the text before and the text after the held one.
  // Escaped quotes, backslashes and controls stand next to the join, where a splice into finished
  // JSON could go wrong. Two empty pieces leave just the held text.
  const std::vector<SplicedCase> cases = {
      {R"(["<svg aria-label=\"\\\"ورق\\\" & <b> \\\\ \u0001\t\n 😀\"><path fill=\"#000\" d=\"","\"/></svg>"])",
       "<svg aria-label=\"\\\"ورق\\\" & <b> \\\\ \x01\t\n 😀\"><path fill=\"#000\" d=\"", "\"/></svg>"},
      {R"(["",""])", "", ""},
  };
  const std::string middle = "M1.5 -2Q3 4 5 6Z M7 8L9 10Z";
  ScriptedEditor editor;
  EditorRelay relay(editor.link(), 10s);
  text::HeldTexts held(1 << 20, 60s);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto result = std::async(std::launch::async, [&] { return relay.call_editor_tool("render_text_svg", {}); });
    const std::string name = held.hold(middle).value();
    const std::string& pieces = cases[i].pieces;
    relay.respond_around_held_text(editor.id_of(i), std::vector<std::uint8_t>(pieces.begin(), pieces.end()), held,
                                   name);
    const json reply = result.get();
    const std::string written = compact_json(reply);
    // The written reply is parsed again, so the comparison covers what a client would read after
    // the splice.
    EXPECT_EQ(json::parse(written), text_result(cases[i].before + middle + cases[i].after, false)) << i;
    // Characters outside ASCII have to be written as escapes, so no byte of the reply may reach 80
    // hex.
    EXPECT_TRUE(std::ranges::all_of(written, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << i;
    // The answer has already taken the text, so asking for the same name again finds nothing.
    EXPECT_EQ(held.take(name), std::nullopt) << "taken once";
  }
  EXPECT_EQ(relay.waiting_calls(), 0u);
}

// An answer naming a text the host no longer holds, or whose pieces cannot be read, fails the
// call: never an image without its outlines.
TEST(EditorRelay, AnAnswerAroundATextNoLongerHeldFails) {
  ScriptedEditor editor;
  EditorRelay relay(editor.link(), 10s);
  // The test moves this clock by hand: 61 seconds pass at once for a text held for 60. It is
  // declared before `held`, whose clock function refers to it.
  text::HeldTexts::Clock::time_point now{};
  text::HeldTexts held(1 << 20, 60s, [&] { return now; });
  const std::string taken = held.hold("M1 2Z").value();
  held.take(taken);
  const std::string expired = held.hold("M3 4Z").value();
  now += 61s;
  const std::string good = R"(["<svg d=\"","\"/>"])";
  struct FailingCase {
    std::optional<std::string> name;  // none: a text held for this answer
    std::string pieces;
  };
  // The first four rows have good pieces and a name that finds nothing: already taken, expired,
  // never given out, and empty. The others have a held text but one piece, three pieces, a number,
  // an object, or an array cut short.
  const std::vector<FailingCase> cases = {
      {taken, good},         {expired, good},          {"held-0", good},          {"", good},
      {{}, R"(["<svg d="])"}, {{}, R"(["a","b","c"])"}, {{}, R"(["a",1])"}, {{}, R"({"a":"b"})"}, {{}, R"(["a",)"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto result = std::async(std::launch::async, [&] { return relay.call_editor_tool("render_text_svg", {}); });
    // Texts for the unnamed rows are held after the clock has moved, so they are still fresh and
    // the pieces alone cause the failure.
    const std::string name = cases[i].name ? *cases[i].name : held.hold("M9 9Z").value();
    const std::string& pieces = cases[i].pieces;
    relay.respond_around_held_text(editor.id_of(i), std::vector<std::uint8_t>(pieces.begin(), pieces.end()), held,
                                   name);
    EXPECT_EQ(result.get(), text_result("The editor's answer could not be read.", true)) << i;
    // A faulty answer lets its held text go all the same.
    EXPECT_EQ(held.take(name), std::nullopt) << i;
  }
  EXPECT_EQ(relay.waiting_calls(), 0u);
}

TEST(EditorRelay, IdsRiseByOneAndLateOrUnknownAnswersChangeNothing) {
  ScriptedEditor editor;
  // The short limit lets the first call run out of time without a long wait; the second has to be
  // answered within it.
  EditorRelay relay(editor.link(), 300ms);
  auto first = std::async(std::launch::async, [&] { return relay.call_editor_tool("undo", json::object()); });
  // Taking the first id before starting the second call fixes their order, without which the ids
  // could be swapped.
  const std::uint64_t a = editor.id_of(0);
  auto second = std::async(std::launch::async, [&] { return relay.call_editor_tool("undo", json::object()); });
  const std::uint64_t b = editor.id_of(1);
  EXPECT_EQ(b, a + 1);

  relay.respond(b + 1000, true, "stray");  // never issued
  relay.respond(b, true, "second");
  // The first answer settles the call, so the result below is "second" and not "again".
  relay.respond(b, true, "again");  // a second answer
  const auto ids_first = first.get();
  EXPECT_EQ(ids_first, text_result("The editor did not answer in time.", true));
  // This id was issued, but its call has already timed out; the answer must neither throw nor
  // reach the call still held in `second`.
  relay.respond(a, true, "too late");
  EXPECT_EQ(second.get(), text_result("second", false));
  EXPECT_EQ(relay.waiting_calls(), 0u);

  // The next id comes from a free function, not from a relay, and is still above those the relay
  // handed out.
  EXPECT_GT(next_mcp_call_id(), b);
}

TEST(EditorRelay, FailsWithoutAWindowWhenTheEditorCannotBeReachedAndWhenSwitchedOff) {
  // A relay built without a link has nobody to send to and answers at once, so this call needs no
  // second thread.
  EditorRelay starting;
  EXPECT_EQ(starting.call_editor_tool("undo", json::object()), text_result("Varqel is still starting.", true));

  // A link that returns a message reports that it could not deliver. The call then fails straight
  // away with that message instead of waiting ten seconds, and is no longer counted as waiting.
  EditorRelay unreachable([](const json&) -> std::optional<std::string> { return "the window is gone"; }, 10s);
  EXPECT_EQ(unreachable.call_editor_tool("undo", json::object()),
            text_result("Could not reach the editor window: the window is gone", true));
  EXPECT_EQ(unreachable.waiting_calls(), 0u);

  ScriptedEditor editor;
  EditorRelay relay(editor.link(), 10s);
  std::vector<std::future<json>> waiting;
  for (int i = 0; i < 5; ++i) {
    waiting.push_back(std::async(std::launch::async, [&] { return relay.call_editor_tool("undo", json::object()); }));
  }
  // Asking for the fifth call's id holds the test until all five have reached the editor. A call
  // arriving after fail_all would not be failed by it.
  editor.id_of(4);
  relay.fail_all("The MCP server was switched off.");
  for (auto& result : waiting) EXPECT_EQ(result.get(), text_result("The MCP server was switched off.", true));
}

}  // namespace
}  // namespace varqel::mcp
