/*
 * Hands request bodies straight to answer_mcp_body, without a socket, and compares the status and
 * the JSON text that come back. Tool calls go to a caller supplied by the test: RecordingTools
 * notes them and gives a fixed result, while the byte-for-byte test returns one it has prepared.
 * Whole answers can be compared as strings because nlohmann::json keeps object keys sorted and
 * writes compactly. The tool list is read both through a request and straight from the catalogue.
 */
#include "mcp/json_rpc.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mcp/tool_catalogue.h"

namespace varqel::mcp {
namespace {

using nlohmann::json;

// Records the tool calls that were carried out and answers each with a small result.
struct RecordingTools {
  // In the order the calls were carried out, so a test can check both what ran and when.
  std::vector<std::pair<std::string, json>> calls;
  ToolCaller caller() {
    // The lambda holds a pointer to this object, so the RecordingTools must outlive every caller
    // taken from it.
    return [this](const std::string& tool, const json& arguments) {
      calls.emplace_back(tool, arguments);
      // Must stay in step with call_result below, which spells out this same result as text.
      return json{{"content", json::array({{{"type", "text"}, {"text", "done"}}})}, {"isError", false}};
    };
  }
};

struct BodyCase {
  std::string body;
  int status;
  std::string answer;  // exact compact JSON; empty for none
};

// An instantiated suite carries its prefix, here Cases/AnswerBody, so it doesn't collide with the
// plain TESTs named AnswerBody, which have another fixture class.
class AnswerBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(AnswerBody, GivesTheStatusAndTheExactAnswer) {
  RecordingTools tools;
  const RpcAnswer answer = answer_mcp_body(GetParam().body, tools.caller());
  EXPECT_EQ(answer.status, GetParam().status) << GetParam().body;
  EXPECT_EQ(answer.body, GetParam().answer) << GetParam().body;
}

// Keys stand in sorted order, content before isError and text before type, as the library writes
// them.
const std::string call_result = R"({"content":[{"text":"done","type":"text"}],"isError":false})";

// An id makes a message a request, even when it is null, and comes back as the same JSON value
// with its keys sorted: {"b":1,"a":[2]} returns as {"a":[2],"b":1}. Tool names are case-sensitive,
// and a missing name is reported as an empty one. In a batch only the requests are answered, so
// the last case gives two answers for three messages; an array nested inside a batch is not opened
// as another batch.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerBody,
    ::testing::Values(
        BodyCase{R"({"jsonrpc":"2.0","id":1,"method":"ping"})", 200, R"({"id":1,"jsonrpc":"2.0","result":{}})"},
        BodyCase{R"({"id":null,"method":"ping"})", 200, R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        BodyCase{R"({"id":{"b":1,"a":[2]},"method":"ping"})", 200,
                 R"({"id":{"a":[2],"b":1},"jsonrpc":"2.0","result":{}})"},
        BodyCase{R"({"id":"x","method":"foo"})", 200,
                 R"({"error":{"code":-32601,"message":"Method not found: foo"},"id":"x","jsonrpc":"2.0"})"},
        BodyCase{R"({"id":2,"method":"tools/call"})", 200,
                 R"({"error":{"code":-32602,"message":"Unknown tool: "},"id":2,"jsonrpc":"2.0"})"},
        BodyCase{R"({"id":2,"method":"tools/call","params":{"name":"nope"}})", 200,
                 R"({"error":{"code":-32602,"message":"Unknown tool: nope"},"id":2,"jsonrpc":"2.0"})"},
        BodyCase{R"({"id":2,"method":"tools/call","params":{"name":"Undo"}})", 200,
                 R"({"error":{"code":-32602,"message":"Unknown tool: Undo"},"id":2,"jsonrpc":"2.0"})"},
        BodyCase{R"({"id":3,"method":"tools/call","params":{"name":"undo"}})", 200,
                 R"({"id":3,"jsonrpc":"2.0","result":)" + call_result + "}"},
        // Nothing to answer: notifications (even tools/call), no method, empty batches.
        BodyCase{R"({"method":"tools/call","params":{"name":"undo"}})", 202, ""},
        BodyCase{R"({"id":1})", 202, ""},
        BodyCase{R"({"id":1,"method":""})", 202, ""},
        BodyCase{R"({"id":1,"method":5})", 202, ""},
        BodyCase{"[]", 202, ""},
        BodyCase{"[1,[{\"id\":1,\"method\":\"ping\"}]]", 202, ""},
        BodyCase{"7", 202, ""},
        BodyCase{R"([{"id":1,"method":"ping"},{"method":"ping"},{"id":2,"method":"nope"}])", 200,
                 R"([{"id":1,"jsonrpc":"2.0","result":{}},)"
                 R"({"error":{"code":-32601,"message":"Method not found: nope"},"id":2,"jsonrpc":"2.0"}])"}));

TEST(AnswerBody, InitializeNegotiatesTheVersionAndDescribesTheServer) {
  RecordingTools tools;
  // A version in the list is echoed. Anything else, whether an unlisted date, a number or null,
  // gets 2025-06-18 and no error.
  for (const auto& [asked, answered] : std::vector<std::pair<json, std::string>>{
           {"2024-11-05", "2024-11-05"},
           {"2025-03-26", "2025-03-26"},
           {"2025-06-18", "2025-06-18"},
           {"2099-01-01", "2025-06-18"},
           {5, "2025-06-18"},
           {nullptr, "2025-06-18"}}) {
    const json request = {{"id", 1}, {"method", "initialize"}, {"params", {{"protocolVersion", asked}}}};
    const json answer = json::parse(answer_mcp_body(request.dump(), tools.caller()).body);
    EXPECT_EQ(answer["result"]["protocolVersion"], answered) << asked;
    EXPECT_EQ(answer["result"]["capabilities"], json::parse(R"({"tools":{"listChanged":false}})"));
    EXPECT_EQ(answer["result"]["serverInfo"],
              json::parse(R"({"name":"varqel","title":"Varqel Multiplatform","version":"4.0.12"})"));
    // Only the opening words are fixed, so the rest of the instructions can be edited freely.
    EXPECT_TRUE(answer["result"]["instructions"].get<std::string>().starts_with(
        "Varqel is a desktop publishing editor for Urdu"));
  }
  const json no_params = json::parse(answer_mcp_body(R"({"id":1,"method":"initialize"})", tools.caller()).body);
  EXPECT_EQ(no_params["result"]["protocolVersion"], "2025-06-18");
}

TEST(AnswerBody, NotificationsAreNeverCarriedOutAndBatchesRunInOrder) {
  RecordingTools tools;
  answer_mcp_body(R"({"method":"tools/call","params":{"name":"undo"}})", tools.caller());
  // The message names a real tool but has no id, so it must be dropped before the caller is
  // reached.
  EXPECT_TRUE(tools.calls.empty());
  // The middle message has no id. Two of the three are therefore carried out and two are answered.
  const RpcAnswer batch = answer_mcp_body(
      R"([{"id":1,"method":"tools/call","params":{"name":"undo","arguments":{"steps":2}}},)"
      R"({"method":"tools/call","params":{"name":"add_page"}},)"
      R"({"id":2,"method":"tools/call","params":{"name":"add_page"}}])",
      tools.caller());
  ASSERT_EQ(tools.calls.size(), 2u);
  EXPECT_EQ(tools.calls[0], (std::pair<std::string, json>{"undo", {{"steps", 2}}}));
  // Left-out arguments reach the caller as an empty object, not as null.
  EXPECT_EQ(tools.calls[1], (std::pair<std::string, json>{"add_page", json::object()}));
  EXPECT_EQ(json::parse(batch.body).size(), 2u);
}

TEST(AnswerBody, ABodyThatIsNotJsonOrNestsTooDeepIsAParseErrorWithIdNull) {
  RecordingTools tools;
  for (const std::string& body : {std::string("nope"), std::string("{\"id\":1,"), std::string(100000, '[')}) {
    const RpcAnswer answer = answer_mcp_body(body, tools.caller());
    // The fault is carried in the JSON-RPC error, so the status stays 200.
    EXPECT_EQ(answer.status, 200);
    const json parsed = json::parse(answer.body);
    EXPECT_EQ(parsed["id"], nullptr);
    EXPECT_EQ(parsed["error"]["code"], -32700);
    EXPECT_TRUE(parsed["error"]["message"].get<std::string>().starts_with("Parse error: ")) << parsed;
  }
  const json fault = json::parse(answer_mcp_body("nope", tools.caller()).body);
  // In "nope" the n could still begin null; the o in column 2 is the first character that can't
  // fit.
  EXPECT_NE(fault["error"]["message"].get<std::string>().find("line 1, column 2"), std::string::npos) << fault;
}

TEST(AnswerBody, AToolsTextAnswerIsWrittenByteForByteAsTheJsonLibraryWritesItInAscii) {
  // Non-ASCII letters, quotes and a backslash at the front are followed by a long plain run, 12
  // bytes added at a time until the text reaches 200,000 bytes.
  std::string svg = R"(<svg aria-label="سلام \ ‏"><path d="M1 2"/></svg>)";
  while (svg.size() < 200'000) svg += " L12.5 -3.25";
  // The nul is added as a char because a string built from a literal ends at the first nul. The
  // last text has a lead byte followed by a wrong byte, and a three-byte sequence cut after two.
  std::vector<std::string> texts = {
      svg,
      std::string("quote \" backslash \\ slash / tab\t new line\n return\r bell\x07 nul") + '\0' + "\x1f \x7f",
      "\b\f",
      "",
      "malformed \xC3\x28 and cut off \xE2\x82",
  };
  // Plain runs are passed over eight bytes at a time: each kind of byte that needs care, at
  // every place in and across such a run.
  for (const std::string special : {"\"", "\\", "\n", "\x01", "\x1f", " ", "\x7f", "ے", "😀", "\xC3", "\xF0\x9F"})
    for (std::size_t offset = 0; offset <= 17; ++offset)
      texts.push_back(std::string(offset, 'a') + special + std::string(20, '~'));
  // There are 203 texts: the five above, and 11 specials at 18 offsets each. Offsets 0 to 17 put
  // the special in the first, second and third group of eight bytes.
  for (const std::string& text : texts) {
    // The same text goes in twice because the two places are written differently: the content in
    // ASCII, structuredContent as it stands.
    const json result{{"content", json::array({{{"type", "text"}, {"text", text}}})}, {"isError", false},
                      {"structuredContent", {{"text", text}}}};
    // The name has to be a known tool, or the answer would be an Unknown tool error and the
    // prepared result would never be used.
    const RpcAnswer answer = answer_mcp_body(R"({"id":7,"method":"tools/call","params":{"name":"render_text_svg"}})",
                                             [&](const std::string&, const json&) { return result; });
    // The text answer in ASCII only, as the library keeps to it; the rest as it writes it.
    std::string expected = json{{"jsonrpc", "2.0"}, {"id", 7}, {"result", result}}.dump(-1, ' ', false,
                                                                                         json::error_handler_t::replace);
    const std::string as_stands = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    bool well_formed = true;
    // The strict handler throws on malformed UTF-8, which makes it a check of the text by the
    // library itself.
    try {
      (void)json(text).dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const json::type_error&) {
      well_formed = false;
    }
    if (well_formed)
      expected.replace(expected.find(as_stands), as_stands.size(),
                       json(text).dump(-1, ' ', true, json::error_handler_t::replace));
    EXPECT_EQ(answer.body, expected) << text.substr(0, 40);
  }
}

TEST(ToolCatalogue, ListsTheTwelveToolsInOrderWithTheirSchemas) {
  RecordingTools tools;
  const json answer = json::parse(answer_mcp_body(R"({"id":1,"method":"tools/list"})", tools.caller()).body);
  std::vector<std::string> names;
  for (const json& tool : answer["result"]["tools"]) names.push_back(tool["name"]);
  // The checks below pick tools by their place in this list, such as 3 for format_frame and 9 for
  // render_text_svg, so inserting or moving a tool shifts those numbers too.
  EXPECT_EQ(names, (std::vector<std::string>{"get_document", "set_text", "insert_poem", "format_frame", "add_page",
                                             "add_text_frame", "delete_frame", "undo", "list_fonts",
                                             "render_text_svg", "new_document", "save_document"}));
  const json& catalogue = mcp_tool_catalogue();
  // Bounds are whole numbers except 0.5; every schema is closed.
  EXPECT_EQ(catalogue[3]["inputSchema"]["properties"]["line_height"].dump(),
            R"({"description":"Multiple of the font size (default 1.7).","maximum":10,"minimum":0.5,"type":"number"})");
  EXPECT_EQ(catalogue[2]["inputSchema"]["properties"]["misras"].dump(),
            R"({"description":"The lines of verse in order, two per sher. \"\" starts a new stanza.",)"
            R"("items":{"type":"string"},"type":"array"})");
  // Position and size are required; page_id and text may be left out.
  EXPECT_EQ(catalogue[5]["inputSchema"].dump(),
            R"({"additionalProperties":false,"properties":{"height":{"minimum":24,"type":"number"},)"
            R"("page_id":{"description":"Default: the current page.","type":"string"},"text":{"type":"string"},)"
            R"("width":{"minimum":24,"type":"number"},"x":{"type":"number"},"y":{"type":"number"}},)"
            R"("required":["x","y","width","height"],"type":"object"})");
  EXPECT_EQ(catalogue[0]["inputSchema"].dump(), R"({"additionalProperties":false,"properties":{},"type":"object"})");
  EXPECT_EQ(catalogue[0]["annotations"].dump(), R"({"readOnlyHint":true})");
  // Entry 6 is delete_frame.
  EXPECT_EQ(catalogue[6]["annotations"].dump(), R"({"destructiveHint":true,"idempotentHint":true})");
  EXPECT_EQ(catalogue[9]["inputSchema"]["properties"]["font_size"].dump(),
            R"({"default":48,"maximum":400,"minimum":4,"type":"number"})");
  for (const json& tool : catalogue) {
    EXPECT_TRUE(is_known_tool(tool["name"].get<std::string>()));
    EXPECT_EQ(tool["inputSchema"]["additionalProperties"], false);
  }
  // Names must match exactly; even a trailing space makes one unknown.
  EXPECT_FALSE(is_known_tool("get_document "));
}

}  // namespace
}  // namespace varqel::mcp
