/*
 * Sends command names and argument bodies through dispatch_command and checks whether the name was
 * known, what answer came back and which thread gave it. Nearly all tests go through invoke, which
 * turns the reply callback into a blocking call; two call dispatch_command directly because they
 * watch the callback itself. Two parameterised suites hold the tables of refused and accepted
 * arguments, and the remaining tests cover raw payloads, broken JSON and threading. A global
 * environment redirects the configuration folder before the first test runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/command_table.h"
#include "app/dispatcher.h"

namespace varqel::app {
namespace {

using framework::InvokeAnswer;

// What one dispatch gave back. With known false the other two fields keep their defaults, so a
// test has to check known before it reads them.
struct Call {
  bool known = false;
  InvokeAnswer answer;
  std::thread::id answered_on;
};

Call invoke(const std::string& command, framework::InvokeBody body) {
  // A promise can only be moved, so the callback holds it through a shared pointer, which keeps
  // the callback copyable and the promise alive until the answer arrives, on whatever thread that
  // is.
  auto answered = std::make_shared<std::promise<std::pair<InvokeAnswer, std::thread::id>>>();
  auto future = answered->get_future();
  Call call;
  call.known = dispatch_command({command, std::move(body), [answered](InvokeAnswer answer) {
                                   // Runs on the answering thread, so the id taken here tells a
                                   // worker's answer from one given on the caller's thread.
                                   answered->set_value({std::move(answer), std::this_thread::get_id()});
                                 }});
  // An unknown name gets no reply, and the promise is still held by this function, so waiting
  // without this check would block for good.
  if (call.known) std::tie(call.answer, call.answered_on) = future.get();
  return call;
}

// The leading true marks the body as JSON text; the tests that send raw bytes pass false instead.
Call invoke_json(const std::string& command, const std::string& json) { return invoke(command, {true, json}); }


// The automation commands keep their settings in the configuration folder: the tests give
// them a folder of their own instead of the user's.
class PrivateConfigFolder : public ::testing::Environment {
 public:
  // GoogleTest sets up global environments before the first test, so the variable is already in
  // place when a command first runs.
  void SetUp() override {
    // mkdtemp writes the generated name over the six X characters in place, so it needs a mutable
    // string of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "varqel-dispatch-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  // Runs once after the last test, so settings written by one test stay visible to those that
  // follow it.
  void TearDown() override { std::filesystem::remove_all(folder_); }

 private:
  std::filesystem::path folder_;
};
::testing::Environment* const private_config_folder = ::testing::AddGlobalTestEnvironment(new PrivateConfigFolder);

TEST(Dispatcher, NamesAreExactAndCaseSensitive) {
  // Near misses of log_error (a capital, a trailing space, all capitals, one letter more), the
  // empty name and a name with a prefix: a lookup that trimmed, folded case or matched by prefix
  // would accept one of them.
  for (const char* name : {"Log_error", "log_error ", "LOG_ERROR", "", "plugin:fs|read", "log_errors"}) {
    bool replied = false;
    // Called directly because invoke does not report whether the callback ran for an unknown name.
    const bool known = dispatch_command({name, {true, "{}"}, [&](InvokeAnswer) { replied = true; }});
    EXPECT_FALSE(known) << name;
    EXPECT_FALSE(replied) << name;
  }
}

TEST(Dispatcher, EveryCommandIsKnownAndAnswersOnce) {
  // Adding or removing a command means changing this count as well.
  ASSERT_EQ(command_table().size(), 34u);
  for (const CommandDeclaration& command : command_table()) {
    int answers = 0;
    std::promise<void> done;
    // The body is not JSON, so a command that takes arguments answers with a refusal, while one
    // without arguments ignores the body and runs.
    const bool known = dispatch_command({std::string(command.name), {true, "not json"}, [&](InvokeAnswer) {
                                           // Counted before the promise is set, so the waiting
                                           // thread sees the new value. A second answer would make
                                           // set_value throw, as a promise can be set once.
                                           ++answers;
                                           done.set_value();
                                         }});
    EXPECT_TRUE(known) << command.name;
    // Some commands answer from another thread, so the count may be read only after this wait.
    done.get_future().wait();
    EXPECT_EQ(answers, 1) << command.name;
  }
}

// One refused call. The fields point at string literals, so copies of a case stay valid for the
// whole run.
struct RefusalCase {
  const char* command;
  const char* body;
  // The whole error text: the key, the command, then the reason. The reason is "invalid type" when
  // the JSON kind is wrong, "invalid value" when an integer is out of range, and a missing key has
  // a wording of its own.
  const char* sentence;
};

// Each table row becomes a test of its own. For arrays the first bad element decides: [1,[2],"x"]
// is refused for the nested sequence, and the string after it is not mentioned.
class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AnswerTheSentenceAndRunNothing) {
  const Call call = invoke_json(GetParam().command, GetParam().body);
  // An assertion rather than an expectation, since an unknown command would leave a default answer
  // to compare.
  ASSERT_TRUE(call.known);
  EXPECT_EQ(call.answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(call.answer.body, GetParam().sentence);
}

// The numbers sit on the edges of each type. 70000 is above 65535, the largest u16, and 4294967296
// is 2^32, one above the largest u32. 8e3 and 80.0 are refused although whole, because an exponent
// or a point makes them floating point, and -0 is read as -0.0. 18446744073709551616 is 2^64, too
// large for an integer, so it is reported as a float, whereas -9223372036854775808 still fits a
// signed 64-bit integer and is reported as an invalid value.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, Refusals,
    ::testing::Values(
        RefusalCase{"print_file", R"({"filePath":"/tmp/a.pdf","copies":"2","grayscale":false})",
                    "invalid args `copies` for command `print_file`: invalid type: string \"2\", expected u32"},
        RefusalCase{"mcp_set_port", R"({"port":70000})",
                    "invalid args `port` for command `mcp_set_port`: invalid value: integer `70000`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":-1})",
                    "invalid args `port` for command `mcp_set_port`: invalid value: integer `-1`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":8080.5})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: floating point `8080.5`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":8e3})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: floating point `8000.0`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":80.0})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: floating point `80.0`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":-0})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: floating point `-0.0`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":true})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: boolean `true`, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":null})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: null, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":[8080]})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: sequence, expected u16"},
        RefusalCase{"mcp_set_port", R"({"port":{"n":8080}})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: map, expected u16"},
        RefusalCase{"print_file", R"({"filePath":"/a","copies":4294967296,"grayscale":true})",
                    "invalid args `copies` for command `print_file`: invalid value: integer `4294967296`, expected u32"},
        RefusalCase{"mcp_respond", R"({"id":18446744073709551616,"ok":true,"result":1})",
                    "invalid args `id` for command `mcp_respond`: invalid type: floating point "
                    "`18446744073709552000.0`, expected u64"},
        RefusalCase{"mcp_respond", R"({"id":-9223372036854775808,"ok":true,"result":1})",
                    "invalid args `id` for command `mcp_respond`: invalid value: integer `-9223372036854775808`, "
                    "expected u64"},
        RefusalCase{"mcp_respond", R"({"id":1e-7,"ok":true,"result":1})",
                    "invalid args `id` for command `mcp_respond`: invalid type: floating point `0.0000001`, "
                    "expected u64"},
        RefusalCase{"mcp_set_enabled", R"({"enabled":"yes"})",
                    "invalid args `enabled` for command `mcp_set_enabled`: invalid type: string \"yes\", expected a boolean"},
        RefusalCase{"mcp_set_enabled", R"({"enabled":1})",
                    "invalid args `enabled` for command `mcp_set_enabled`: invalid type: integer `1`, expected a boolean"},
        RefusalCase{"open_url", R"({"url":5})",
                    "invalid args `url` for command `open_url`: invalid type: integer `5`, expected a string"},
        RefusalCase{"open_url", R"({"url":null})",
                    "invalid args `url` for command `open_url`: invalid type: null, expected a string"},
        RefusalCase{"open_url", R"({"url":false})",
                    "invalid args `url` for command `open_url`: invalid type: boolean `false`, expected a string"},
        RefusalCase{"print_file", R"({"filePath":"/a","printer":7,"copies":1,"grayscale":true})",
                    "invalid args `printer` for command `print_file`: invalid type: integer `7`, expected a string"},
        RefusalCase{"shape_text", R"({"text":"a","fontBytes":[],"fontSize":"12"})",
                    "invalid args `fontSize` for command `shape_text`: invalid type: string \"12\", expected f32"},
        RefusalCase{"layout_text", R"({"text":"a","fontBytes":[],"fontSize":1,"frameWidth":2,"lineHeight":{}})",
                    "invalid args `lineHeight` for command `layout_text`: invalid type: map, expected f32"},
        RefusalCase{"add_user_fonts", R"({"paths":"/a.ttf"})",
                    "invalid args `paths` for command `add_user_fonts`: invalid type: string \"/a.ttf\", expected a sequence"},
        RefusalCase{"add_user_fonts", R"({"paths":["/a.ttf",1]})",
                    "invalid args `paths` for command `add_user_fonts`: invalid type: integer `1`, expected a string"},
        RefusalCase{"add_user_fonts", R"({"paths":{}})",
                    "invalid args `paths` for command `add_user_fonts`: invalid type: map, expected a sequence"},
        RefusalCase{"shape_text", R"({"text":"a","fontBytes":[256],"fontSize":12})",
                    "invalid args `fontBytes` for command `shape_text`: invalid value: integer `256`, expected u8"},
        RefusalCase{"shape_text", R"({"text":"a","fontBytes":[0,-3],"fontSize":12})",
                    "invalid args `fontBytes` for command `shape_text`: invalid value: integer `-3`, expected u8"},
        RefusalCase{"shape_text", R"({"text":"a","fontBytes":[1.5],"fontSize":12})",
                    "invalid args `fontBytes` for command `shape_text`: invalid type: floating point `1.5`, expected u8"},
        RefusalCase{"write_export_file", R"({"path":"/a.png","data":[1,[2],"x"]})",
                    "invalid args `data` for command `write_export_file`: invalid type: sequence, expected u8"},
        RefusalCase{"write_export_file", R"({"path":"/a.png","data":["x"]})",
                    "invalid args `data` for command `write_export_file`: invalid type: string \"x\", expected u8"},
        RefusalCase{"write_export_file", R"({"path":"/a.png","data":"AAEC"})",
                    "invalid args `data` for command `write_export_file`: invalid type: string \"AAEC\", expected a sequence"},
        // Quotes, controls and combining marks are escaped the way the reader shows strings.
        RefusalCase{"mcp_set_port", R"({"port":"a\"b\\\n\t\u0001\u00a0\u064b\u00e9 ب"})",
                    "invalid args `port` for command `mcp_set_port`: invalid type: string "
                    "\"a\\\"b\\\\\\n\\t\\u{1}\\u{a0}\\u{64b}\u00e9 \u0628\", expected u16"},
        // The first failing key in the table's order decides, whatever follows it.
        RefusalCase{"layout_text", R"({"text":"x","fontBytes":[1,2]})",
                    "invalid args `fontSize` for command `layout_text`: command layout_text missing required key fontSize"},
        RefusalCase{"print_file", R"({"copies":"2"})",
                    "invalid args `filePath` for command `print_file`: command print_file missing required key filePath"},
        RefusalCase{"mcp_respond", R"({"id":1,"ok":true})",
                    "invalid args `result` for command `mcp_respond`: command mcp_respond missing required key result"},
        RefusalCase{"log_error", R"(["source","message"])",
                    "invalid args `source` for command `log_error`: command log_error missing required key source"},
        RefusalCase{"log_error", "",
                    "invalid args `source` for command `log_error`: command log_error missing required key source"},
        RefusalCase{"desktop_account", R"({"action":3})",
                    "invalid args `action` for command `desktop_account`: invalid type: integer `3`, expected a string"},
        RefusalCase{"desktop_ai", "{}",
                    "invalid args `body` for command `desktop_ai`: command desktop_ai missing required key body"}));

// One call whose arguments decode but which the command itself then turns down.
struct DecodedCase {
  const char* command;
  const char* body;
  const char* answer;  // the command's own answer, which it gives only with its arguments decoded
};

// The counterpart of Refusals: both expect an error, but here the text is the command's own, which
// shows that decoding passed. The cases are picked to fail inside the command, so no page is
// printed and no export file is written.
class DecodedArguments : public ::testing::TestWithParam<DecodedCase> {};

// In the table a null printer passes because that argument is optional, while Refusals shows a
// null url turned down. In the repeated filePath case the 5 alone would be a type error, but the
// later string replaces it.
TEST_P(DecodedArguments, ReachTheCommand) {
  const Call call = invoke_json(GetParam().command, GetParam().body);
  ASSERT_TRUE(call.known);
  EXPECT_EQ(call.answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(call.answer.body, GetParam().answer);
}

// The worker pool test below spells out the same sentence, so a change of wording has to be made
// in both places.
constexpr const char* kNotOwnPrintFile = "Only the document's own print file can be printed.";

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, DecodedArguments,
    ::testing::Values(
        DecodedCase{"print_file", R"({"filePath":"/a.pdf","copies":2,"grayscale":false,"printer":null})", kNotOwnPrintFile},
        // Keys the command does not name are skipped, however deep; the last of a repeated key counts.
        DecodedCase{"print_file", R"({"extra":[[{"x":[1,2,{"y":"z"}]}]],"filePath":"/a.pdf","copies":1,"grayscale":true,"more":{}})",
                    kNotOwnPrintFile},
        DecodedCase{"print_file", R"({"filePath":5,"filePath":"/a.pdf","copies":1,"grayscale":true})", kNotOwnPrintFile},
        DecodedCase{"write_export_file", R"({"path":"/no-such-folder-of-varqel/a.png","data":[1,2]})",
                    "Could not write \u201C/no-such-folder-of-varqel/a.png\u201D: No such file or directory"}));

// Commands without arguments ignore the body, whatever it holds.
TEST(Dispatcher, ACommandWithoutArgumentsIgnoresTheBody) {
  // A valid object, an array cut short and no text at all.
  for (const char* body : {"{}", "[1,2", ""}) {
    const Call call = invoke_json("list_printers", body);
    ASSERT_TRUE(call.known);
    // Only the prefix is ruled out, because the rest of the answer depends on the printers of the
    // machine running the test.
    EXPECT_FALSE(call.answer.body.starts_with("invalid args")) << body << ": " << call.answer.body;
  }
}

// The automation commands run once their arguments decode: the largest u16, the last of a
// repeated key, any JSON result, an id that is not waiting.
TEST(Dispatcher, AutomationCommandsRunWithTheirDecodedArguments) {
  // 65535 is 2^16 - 1, the last value a u16 holds. In the second body "x" would be refused alone,
  // but the 8080 after it counts.
  for (const auto& [body, port] : std::vector<std::pair<std::string, int>>{
           {R"({"port":65535})", 65535}, {R"({"port":"x","port":8080})", 8080}}) {
    const Call call = invoke_json("mcp_set_port", body);
    // Stops here on an error, whose sentence is not JSON and would make the parse below throw.
    ASSERT_EQ(call.answer.kind, InvokeAnswer::Kind::Json) << call.answer.body;
    EXPECT_EQ(nlohmann::json::parse(call.answer.body)["port"], port) << body;
  }
  // The answer is the raw JSON text of its value, with the id and the outcome beside it.
  for (const auto& [named, answer] : std::vector<std::pair<std::string, std::string>>{
           {R"({"id":18446744073709551615,"ok":false})", "null"}, {R"({"id":1,"ok":true})", R"({"a":[1,{"b":null}]})"}}) {
    // With false the second member is the raw answer and the third carries the named arguments as
    // JSON. The first id is 2^64 - 1, the largest u64.
    const Call call = invoke("mcp_respond", {false, answer, named});
    EXPECT_EQ(call.answer.kind, InvokeAnswer::Kind::Json) << call.answer.body;
    // This null is the command's own result and not an echo: the second case sends an object and
    // gets null as well.
    EXPECT_EQ(call.answer.body, "null");
  }
  // Or any JSON value among the named arguments.
  for (const char* result : {R"("a text answer")", R"({"a":[1,{"b":null}]})", "[1,2,3]", "null"}) {
    // The result is spliced in as JSON text, so the quotes of the string case belong to the
    // literal. A null result counts as present, while leaving the key out is refused in the table
    // above.
    const Call call = invoke_json("mcp_respond", std::string(R"({"id":987654321,"ok":true,"result":)") + result + "}");
    EXPECT_EQ(call.answer.kind, InvokeAnswer::Kind::Json) << call.answer.body;
    EXPECT_EQ(call.answer.body, "null") << result;
  }
}

TEST(Dispatcher, ABytesPayloadHasNoNamedValues) {
  // The length is given because the first byte is zero, and a string built from the bare literal
  // would end there. No named arguments come with the payload, so the first declared key, path, is
  // the one refused.
  const Call refused = invoke("write_export_file", {false, std::string("\x00\x01\x02", 3)});
  EXPECT_EQ(refused.answer.body,
            "invalid args `path` for command `write_export_file`: command write_export_file expected a value for key "
            "path but the IPC call used a bytes payload");
  // launch_options takes no arguments, so the same kind of payload does it no harm.
  const Call ignored = invoke("launch_options", {false, "raw"});
  EXPECT_EQ(ignored.answer.body, R"({"no_splash":false})");
}

TEST(Dispatcher, BrokenJsonIsRefusedNamingTheFirstKey) {
  // The closing brace is left out. The url value is complete, yet the call is refused, so a value
  // is not used until the whole text has parsed.
  const Call call = invoke_json("open_url", R"({"url":"https://a.example/")");
  EXPECT_EQ(call.answer.kind, InvokeAnswer::Kind::Error);
  // Only the start is compared; on failure the full text is printed.
  EXPECT_TRUE(call.answer.body.starts_with("invalid args `url` for command `open_url`: the arguments are not valid JSON"))
      << call.answer.body;
}

TEST(Dispatcher, AsynchronousCommandsAnswerFromTheWorkerPool) {
  const std::pair<const char*, const char*> answers[] = {
      {"desktop_ai", R"({"status":403,"body":{"error":"AI features are disabled in this offline build."}})"},
      {"desktop_account", "Accounts are not used in this offline build."},
  };
  for (const auto& [command, answer] : answers) {
    // One body serves both commands: desktop_ai reads body, desktop_account reads action, and the
    // key a command does not name is skipped. invoke blocks, so the first call has its answer
    // before the second begins.
    const Call first = invoke_json(command, R"({"body":{},"action":"x"})");
    const Call second = invoke_json(command, R"({"body":{},"action":"x"})");
    for (const Call& call : {first, second}) {
      EXPECT_EQ(call.answer.body, answer);
      // The answer came from some other thread; the check does not say which one.
      EXPECT_NE(call.answered_on, std::this_thread::get_id()) << command;
    }
  }
  // The spooler is waited on off the window's thread, its refusal unchanged.
  const Call print = invoke_json("print_file", R"({"filePath":"/nowhere/other.pdf","copies":1,"grayscale":false})");
  EXPECT_EQ(print.answer.body, "Only the document's own print file can be printed.");
  EXPECT_NE(print.answered_on, std::this_thread::get_id());
  const Call main_thread = invoke_json("launch_options", "{}");
  // The calling thread blocks inside invoke, so an answer carrying its id must have been given
  // before dispatch_command returned.
  EXPECT_EQ(main_thread.answered_on, std::this_thread::get_id());
}

}  // namespace
}  // namespace varqel::app
