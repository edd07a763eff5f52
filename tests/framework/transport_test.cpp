// The invoke transport without a display: a page call goes from its headers and body to
// its command and back as one response, as the web view's scheme hands it over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/application.h"
#include "framework/byte_parts.h"
#include "framework/transport.h"

namespace varqel::framework {
namespace {

namespace fs = std::filesystem;

// Taken as the program starts, before any test points TMPDIR elsewhere.
const fs::path test_base = fs::temp_directory_path();

// Gives a test its own folder tree and its own application, so files and held state do not pass
// from one test to the next. The process id in the folder name keeps test runs going on at once
// apart, and the test name keeps the tests of one run apart.
class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test_base / ("varqel-transport-test-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed may have left a folder under the same process id; its files must not be
    // found by this test.
    fs::remove_all(root_);
    fs::create_directories(root_ / "tmp");
    // The variables are set before build(), so whatever the application reads from them while
    // starting already points into this test's folder. The final 1 replaces the value the previous
    // test left.
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    Builder builder;
    // The handler's return value says whether it knows the command: false ends in the "not found"
    // answer, while true without a reply ends in "ended without an answer".
    builder.plugin(fs_plugin()).invoke_handler([](InvokeRequest&& request) {
      if (request.command == "throws") throw std::runtime_error("the disk caught fire");
      if (request.command == "drops") return true;  // keeps no reply: the call is never answered
      if (request.command != "echo") return false;
      request.reply(InvokeAnswer::json(request.body.data));
      return true;
    });
    app_ = builder.build(build_app_context(embedded_assets()));
  }
  void TearDown() override { fs::remove_all(root_); }

  // Sends one call as the page does and answers the response it gets.
  TransportResponse send(std::string command, std::string body, CallHeaders headers = {},
                         std::string_view key_override = {}, std::string_view method = "POST") {
    const std::string uri = "ipc://localhost/" + command;
    // An empty override means the application's real key, so a call with an empty key cannot be
    // sent through this helper.
    const std::string key = key_override.empty() ? app_->invoke_key() : std::string(key_override);
    IpcCall call{method, "varqel://localhost", key, true, "varqel://localhost/index.html", uri};
    if (!headers.content_type) headers.content_type = "application/json";
    std::optional<TransportResponse> answered;
    // The callback serves a call that was accepted; a call settled at once comes back as the other
    // alternative of the variant, and its body is never handed over.
    auto accepted = accept_call(*app_, call, headers, [&](TransportResponse response) {
      EXPECT_FALSE(answered) << "answered twice";
      answered = std::move(response);
    });
    if (auto* at_once = std::get_if<TransportResponse>(&accepted)) return *at_once;
    // The response has to arrive before this returns, since `answered` is read straight after and
    // the callback refers to that local variable.
    run_accepted_call(*app_, std::move(std::get<AcceptedCall>(accepted)), std::move(body));
    EXPECT_TRUE(answered) << command << " got no response";
    // Status 0 matches no expected status, so a missing response fails the comparisons instead of
    // throwing on an empty optional.
    return answered.value_or(TransportResponse{0, "", ""});
  }

  // No test creates this folder, so the write below succeeds only if the application makes it.
  fs::path temp_dir() const { return root_ / "tmp" / ("varqel-" + std::to_string(getuid())); }

  fs::path root_;
  std::unique_ptr<Application> app_;
};

// A body is JSON text even for an error, so the quotes inside the raw strings belong to the
// expected bytes. Throwing and dropping the reply both still give one response with status 400.
TEST_F(Transport, AnswersEachCallOnceWithItsKindOfResponse) {
  struct Case {
    const char* command;
    const char* body;
    unsigned status;
    const char* response;
  } cases[] = {
      {"echo", R"({"a":1})", 200, R"({"a":1})"},
      {"unknown", "{}", 400, R"("Command unknown not found")"},
      {"plugin:fs|rename", "{}", 400, R"("Command plugin:fs|rename not allowed by ACL")"},
      {"plugin:fs|exists", R"({"path":1})", 400,
       R"("invalid args `path` for command `plugin:fs|exists`: invalid type: integer `1`, expected a string")"},
      {"throws", "{}", 400, R"("Command throws failed: the disk caught fire")"},
      {"drops", "{}", 400, R"("Command drops ended without an answer")"},
  };
  for (const auto& c : cases) {
    const TransportResponse response = send(c.command, c.body);
    EXPECT_EQ(response.status, c.status) << c.command;
    EXPECT_EQ(response.body, c.response) << c.command;
    EXPECT_EQ(response.content_type, "application/json") << c.command;
  }
}

TEST_F(Transport, RefusesCallsBeforeAnyCommandRuns) {
  EXPECT_EQ(send("echo", "{}", {}, "not-the-key").status, 403u);
  EXPECT_EQ(send("echo", "{}", {}, {}, "OPTIONS").status, 204u);
  // The braces fill the content type, the parts header and the arguments header, in that order.
  // Here the type announces parts and the header describing them is absent.
  const TransportResponse no_parts = send("echo", "{}", {parts_content_type, std::nullopt, std::nullopt});
  EXPECT_EQ(no_parts.status, 400u);
  EXPECT_EQ(no_parts.body, R"("The call's Varqel-Parts header is missing.")");
  const TransportResponse bad_args = send("plugin:fs|write_file", "x", {"application/octet-stream", std::nullopt, "%zz"});
  EXPECT_EQ(bad_args.status, 400u);
  EXPECT_EQ(bad_args.body, R"("The call's Varqel-Args header is not percent-encoded.")");
}

// A PDF goes to the disk as the call's raw body, its path in the header beside it.
TEST_F(Transport, ARawBodyIsTheFileAndItsPathComesBeside) {
  const fs::path target = temp_dir() / "varqel-print-1.pdf";
  // The length 11 is given because the text holds a zero byte, at which a plain literal would end:
  // 8 characters, then 00, FF and 0A.
  const std::string pdf("%PDF-1.7\0\xff\n", 11);
  // Just the JSON punctuation is encoded by hand; the path goes in as it is, so it must hold no
  // percent sign, quote or backslash.
  const std::string args = "%7B%22path%22%3A%22" + target.string() + "%22%7D";  // {"path":"…"}
  const TransportResponse response = send("plugin:fs|write_file", pdf, {"application/octet-stream", std::nullopt, args});
  EXPECT_EQ(response.status, 200u) << response.body;
  std::ifstream written(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), pdf);
}

// A byte part named by a key the host does not hold is asked for again, and then runs.
TEST_F(Transport, PartsTheHostLacksAreAskedForAgain) {
  const std::string font(1000, 'f');
  const std::string key = content_key(font);
  const std::string json = R"({"fontBytes":"\u0000m:0"})";
  // The header gives the JSON's length and then the part. The JSON is 25 bytes, its escape counted
  // as six characters, so this is "m;25;=" and the key, while the form with bytes is "m;25;1000:"
  // and the key.
  const std::string by_key = "m;" + std::to_string(json.size()) + ";=" + key;
  TransportResponse response = send("echo", json, {parts_content_type, by_key, std::nullopt});
  EXPECT_EQ(response.status, 409u);
  EXPECT_EQ(nlohmann::json::parse(response.body)["missing"], nlohmann::json::parse("[0]"));

  const std::string with_bytes = "m;" + std::to_string(json.size()) + ";" + std::to_string(font.size()) + ":" + key;
  response = send("echo", json + font, {parts_content_type, with_bytes, std::nullopt});
  EXPECT_EQ(response.status, 200u) << response.body;
  // The same request that got 409 now succeeds, because the call before it left the bytes with the
  // host under their key.
  response = send("echo", json, {parts_content_type, by_key, std::nullopt});
  EXPECT_EQ(response.status, 200u) << response.body;
}

}  // namespace
}  // namespace varqel::framework
