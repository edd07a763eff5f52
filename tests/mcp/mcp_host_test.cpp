// The automation server as clients meet it: the real host with its settings in a scratch
// folder, real sockets on 127.0.0.1, and a scripted editor with a short answer limit.
#include "mcp/mcp_host.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "documents/scratch_folder.h"
#include "http_probe.h"
#include "scripted_editor.h"

namespace varqel::mcp {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testing::round_trip;
using testing::HttpConnection;
using testing::HttpResponse;
using testing::mcp_post;

using testing::ScriptedEditor;

// Linux lists one numbered entry per thread of the process in this folder. Skipping names that
// begin with a dot leaves out "." and "..". The count covers the test's own client threads as well
// as the server's.
std::size_t thread_count() {
  std::size_t count = 0;
  DIR* tasks = ::opendir("/proc/self/task");
  while (const dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.';
  ::closedir(tasks);
  return count;
}

// The condition is tested before the clock, so it is tried at least once even with a zero limit. A
// condition that blocks can run past the limit, because the time is looked at only between tries.
bool wait_until(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Sends no arguments. The id is what lets a test match an answer to its request.
std::string tool_call(int id, const std::string& tool) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", {{"name", tool}}}}.dump();
}
const std::string ping = R"({"jsonrpc":"2.0","id":"p","method":"ping"})";

// For tool results only: an empty body, such as a refusal has, makes json::parse throw.
std::string text_of(const HttpResponse& response) {
  return json::parse(response.body)["result"]["content"][0]["text"];
}

// Every test gets its own settings folder, editor and host, with the server still off. Tests that
// need it running call switch_on first, which also sets port.
class McpServer : public ::testing::Test {
 protected:
  // The cap leaves room for the 50 calls or 100 slow connections that tests open at once, plus a
  // ping. The short read limit keeps the test of slow heads brief.
  McpServer() { make_host({.max_connections = 256, .request_read = 2s}); }

  // Calling this again replaces the host but keeps the folder and the editor. The new host is
  // built before the old one is destroyed, so do it before switching on.
  void make_host(ConnectionLimits limits) {
    McpHostOptions options;
    // Given as a function that captures the fixture, so the host must not outlive it.
    options.config_folder = [this] { return std::filesystem::path(scratch.file("config")); };
    options.editor = editor.link();
    // A call left unanswered fails after two seconds. Tests that answer calls themselves have to
    // do so within that time.
    options.answer_limit = 2s;
    options.connections = limits;
    host = std::make_unique<McpHost>(std::move(options));
  }

  // Switches the server on at a free port and answers its token.
  std::string switch_on() {
    // The port is set while the server is off, so it starts there and not on the default port.
    // Nothing reserves the port in between, so another process could still take it.
    port = testing::free_port();
    EXPECT_TRUE(std::holds_alternative<McpStatus>(host->set_port(port)));
    const auto status = host->set_enabled(true);
    // The other alternative is the error text, which is read only if this check fails. The check
    // doesn't end the test; the std::get below then throws.
    EXPECT_TRUE(std::holds_alternative<McpStatus>(status)) << std::get<std::string>(status);
    return std::get<McpStatus>(status).token;
  }

  // Members are destroyed in reverse order, so the host goes first, while the editor and the
  // folder it was linked to still exist.
  test::ScratchFolder scratch;
  ScriptedEditor editor;
  std::unique_ptr<McpHost> host;
  // Zero until switch_on or the test itself chooses a port.
  std::uint16_t port = 0;
};

TEST_F(McpServer, StartsOffThenSwitchesOnWithANewTokenOnTheLoopbackOnly) {
  // Reading the status before any switch shows the defaults, with no token made yet.
  EXPECT_EQ(host->status().to_json().dump(),
            R"({"enabled":false,"error":null,"port":47821,"running":false,"token":"",)"
            R"("url":"http://127.0.0.1:47821/mcp"})");
  const std::string token = switch_on();
  const McpStatus status = host->status();
  EXPECT_TRUE(status.enabled && status.running);
  EXPECT_EQ(status.port, port);
  EXPECT_EQ(status.url, "http://127.0.0.1:" + std::to_string(port) + "/mcp");
  EXPECT_EQ(token.size(), 64u);
  // The settings are read back from the folder, not from the host, which shows that switching on
  // also stored them.
  EXPECT_EQ(load_mcp_settings(std::filesystem::path(scratch.file("config"))), (McpSettings{true, port, token}));

  // No other socket may share the port, not even one that asks for SO_REUSEPORT.
  for (std::uint32_t address : {INADDR_LOOPBACK, INADDR_ANY}) {
    // One try on the same address and one on all addresses, each asking for both kinds of sharing.
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(other, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in bound = testing::socket_address(port, address);
    // A failure of either bind or listen is enough, since a second socket does harm only once it
    // listens.
    const bool shared = ::bind(other, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0 && ::listen(other, 1) == 0;
    ::close(other);
    EXPECT_FALSE(shared) << "a second socket listens on the port";
  }
  EXPECT_EQ(round_trip(port, mcp_post(port, token, ping)).status, 200);
}

TEST_F(McpServer, APortInUseIsReportedKeptInTheStatusAndClearedWhenSwitchedOff) {
  // The test takes the port itself and keeps listening, so the host's own attempt must fail.
  port = testing::free_port();
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in bound = testing::socket_address(port);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
  ::listen(holder, 1);
  host->set_port(port);
  const std::string p = std::to_string(port);
  const std::string message = "Could not listen on 127.0.0.1:" + p +
                              ": Address already in use. Another program may be using port " + p +
                              " — choose another port.";
  // The middle of the message is the system's own wording for an address in use.
  EXPECT_EQ(std::get<std::string>(host->set_enabled(true)), message);
  McpStatus status = host->status();
  // Enabled records the user's choice and running the actual state. A failed start leaves the
  // first true, and the message stays in the status until the server is switched off.
  EXPECT_TRUE(status.enabled);
  EXPECT_FALSE(status.running);
  EXPECT_EQ(status.error, message);
  status = std::get<McpStatus>(host->set_enabled(false));
  EXPECT_FALSE(status.enabled);
  EXPECT_EQ(status.error, std::nullopt);
  ::close(holder);
}

TEST_F(McpServer, AStoredTokenTooShortIsNoTokenAtStartAndIsReplacedWhenSwitchedOn) {
  const std::filesystem::path config = scratch.file("config");
  port = testing::free_port();
  // The result is false when saving succeeded. The host already exists at this point, so it has to
  // pick up the stored settings when it starts, not when it is built.
  ASSERT_FALSE(save_mcp_settings(config, {true, port, std::string(31, 'a')}));
  EXPECT_EQ(host->start_if_enabled(), "No access token — regenerate it in the MCP dialog.");
  const McpStatus status = host->status();
  EXPECT_TRUE(status.enabled);
  EXPECT_FALSE(status.running);
  // The reason is only returned by start_if_enabled; the status does not keep it.
  EXPECT_EQ(status.error, std::nullopt);

  // Switching on is accepted although enabled is already true, and it makes a full-length token in
  // place of the short one.
  const McpStatus on = std::get<McpStatus>(host->set_enabled(true));
  EXPECT_TRUE(on.running);
  EXPECT_EQ(on.token.size(), 64u);
}

TEST_F(McpServer, ANewTokenTakesEffectAtOnceWithoutARestart) {
  const std::string old_token = switch_on();
  // Kept open across the change of token, because a restart would close it.
  HttpConnection kept(port);
  kept.send(mcp_post(port, old_token, ping));
  EXPECT_EQ(kept.receive().status, 200);
  const std::string new_token = std::get<McpStatus>(host->regenerate_token()).token;
  ASSERT_NE(new_token, old_token);
  // The connection opened before still works: the server was not restarted.
  kept.send(mcp_post(port, new_token, ping));
  EXPECT_EQ(kept.receive().status, 200);
  // Checks the other half: the old token stops working on a new connection as soon as the new one
  // exists.
  const HttpResponse refused = round_trip(port, mcp_post(port, old_token, ping));
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.header("WWW-Authenticate"), "Bearer realm=\"varqel\"");
  // 1023 is the highest port below the allowed range.
  EXPECT_EQ(std::get<std::string>(host->set_port(1023)), "Choose a port from 1024 to 65535.");
}

TEST_F(McpServer, RequestsAreCheckedOnTheWireBeforeTheirBodyIsRead) {
  const std::string token = switch_on();
  const std::string host_line = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  const std::string auth = "Authorization: Bearer " + token + "\r\n";
  struct WireCase {
    std::string request;
    int status;
  };
  const std::string body = ping;
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // The path is compared without decoding, so %6Dcp is not mcp, while a query after it is ignored.
  // The host name may be in capitals, and spaces around header values don't matter. The two GET
  // cases show the order of the checks: a wrong token gives 401 before the method can give 405.
  for (const WireCase& c : std::vector<WireCase>{
           {"POST /%6Dcp HTTP/1.1\r\n" + host_line + auth + length + "\r\n" + body, 404},
           {"POST /mcp?x=1 HTTP/1.1\r\n" + host_line + auth + length + "\r\n" + body, 200},
           {"POST /mcp HTTP/1.1\r\nHost: LOCALHOST:" + std::to_string(port) + " \r\n" + auth + length + "\r\n" + body,
            200},
           {"POST /mcp HTTP/1.1\r\n" + host_line + "Authorization: Bearer  " + token + " \r\n" + length + "\r\n" + body,
            200},
           {"GET /mcp HTTP/1.1\r\n" + host_line + auth + "\r\n", 405},
           {"GET /mcp HTTP/1.1\r\n" + host_line + "Authorization: Bearer nope\r\n\r\n", 401},
           {"DELETE /mcp HTTP/1.1\r\n" + host_line + auth + "\r\n", 405},
       }) {
    const HttpResponse response = round_trip(port, c.request);
    EXPECT_EQ(response.status, c.status) << c.request;
    // Each refusal in this list has an empty body, so only the status tells the client what was
    // wrong.
    if (c.status != 200) {
      EXPECT_EQ(response.body, "") << c.request;
    }
  }

  // A huge announced body is refused at once, unread, and the connection closed.
  for (const auto& [token_given, status] : std::vector<std::pair<std::string, int>>{{"wrong", 401}, {token, 413}}) {
    // The token is judged before the size: the same announced length gives 401 with a wrong token
    // and 413 with the right one. Only one byte of the body is sent, so a server that waited for
    // the rest could not give these answers.
    HttpConnection connection(port);
    connection.send("POST /mcp HTTP/1.1\r\n" + host_line + "Authorization: Bearer " + token_given +
                    "\r\nContent-Length: 100000000\r\n\r\n{");
    EXPECT_EQ(connection.receive(5s).status, status);
    EXPECT_TRUE(connection.closed_by_server(5s));
  }

  // A refused request asking for 100 Continue never gets it.
  HttpConnection waiting(port);
  waiting.send("POST /mcp HTTP/1.1\r\n" + host_line +
               "Authorization: Bearer wrong\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n");
  // The first response must be the 401 itself. A 100 sent ahead of it would be read here instead.
  const HttpResponse first = waiting.receive(5s);
  EXPECT_EQ(first.status, 401) << first.head;
  HttpConnection passing(port);
  passing.send("POST /mcp HTTP/1.1\r\n" + host_line + auth + "Expect: 100-continue\r\n" + length + "\r\n");
  // The 100 has no Content-Length, so receive takes it as a response with an empty body and leaves
  // the connection ready for the real answer. The body is sent only after it has come.
  EXPECT_EQ(passing.receive(5s).status, 100);
  passing.send(body);
  EXPECT_EQ(passing.receive(5s).status, 200);
}

TEST_F(McpServer, BodiesUpTo8MiBOfUtf8AreReadAndAnsweredAsJsonRpc) {
  const std::string token = switch_on();
  std::string largest = ping;
  // Padded to exactly 8,388,608 bytes. Spaces after a JSON value are allowed, so it is still a
  // valid ping.
  largest.resize(8 * 1024 * 1024, ' ');
  struct BodyCase {
    std::string body;
    int status;
    std::string answer;
  };
  // One space more is over the limit and gives 413. The byte 0xFF can't occur in UTF-8, and such a
  // body is refused with the same status. Bodies that are readable but are not JSON pass this
  // stage and get a JSON-RPC error with 200.
  for (const BodyCase& c : std::vector<BodyCase>{
           {largest, 200, R"({"id":"p","jsonrpc":"2.0","result":{}})"},
           {largest + " ", 413, ""},
           {R"({"id":1,"method":"ping","x":")" + std::string("\xff") + "\"}", 413, ""},
           {"nope", 200, ""},
           {"[]", 202, ""},
           {R"({"method":"tools/call","params":{"name":"undo"}})", 202, ""},
           {R"({"id":1,"method":"foo"})", 200,
            R"({"error":{"code":-32601,"message":"Method not found: foo"},"id":1,"jsonrpc":"2.0"})"},
           {R"([{"id":1,"method":"ping"},{"method":"ping"},{"id":2,"method":"ping"}])", 200,
            R"([{"id":1,"jsonrpc":"2.0","result":{}},{"id":2,"jsonrpc":"2.0","result":{}}])"},
       }) {
    const HttpResponse response = round_trip(port, mcp_post(port, token, c.body));
    EXPECT_EQ(response.status, c.status) << c.body.substr(0, 80);
    // An empty answer here means that the body is not compared, as for "nope", whose message is
    // checked by its code below.
    if (!c.answer.empty()) {
      EXPECT_EQ(response.body, c.answer);
    }
    if (c.status == 200) {
      EXPECT_EQ(response.header("Content-Type"), "application/json");
    }
    if (c.body == "nope") {
      EXPECT_EQ(json::parse(response.body)["error"]["code"], -32700);
    }
  }
  // The notification in the list names a real tool, so any call that reached the editor would be
  // counted here.
  EXPECT_EQ(editor.count(), 0u) << "a notification was carried out";
}

TEST_F(McpServer, ManyWaitingCallsDoNotHoldUpOthersAndEachGetsItsOwnAnswer) {
  const std::string token = switch_on();
  std::vector<std::future<HttpResponse>> calls;
  for (int i = 0; i < 50; ++i) {
    // Each request needs a thread of its own, because round_trip blocks until its answer comes.
    calls.push_back(std::async(std::launch::async,
                               [&, i] { return round_trip(port, mcp_post(port, token, tool_call(i, "get_document"))); }));
  }
  ASSERT_TRUE(editor.wait_for(50));
  // A ping queued behind the calls would be answered only after they had ended.
  EXPECT_EQ(round_trip(port, mcp_post(port, token, ping)).status, 200);
  // All 50 still waiting after the ping was answered proves that it overtook them and didn't just
  // come after they timed out.
  EXPECT_EQ(host->waiting_calls(), 50u) << "a ping waited behind the tool calls";

  // Answered last to first, each request gets the answer to its own call.
  std::map<std::uint64_t, int> request_of_call;
  // The calls may reach the editor in any order, so n is not the id in the request. Each answer
  // therefore carries its call id in the text.
  for (int n = 49; n >= 0; --n) {
    const std::uint64_t id = editor.id_of(n);
    host->respond(id, true, "answer " + std::to_string(id));
  }
  for (int i = 0; i < 50; ++i) {
    const HttpResponse response = calls[i].get();
    ASSERT_EQ(response.status, 200);
    const json answer = json::parse(response.body);
    EXPECT_EQ(answer["id"], i);
    // Skips the seven characters of "answer ", so "answer 12" gives 12.
    request_of_call[std::stoull(text_of(response).substr(7))] = i;
  }
  // Fifty different call ids mean that no answer was given to two requests.
  EXPECT_EQ(request_of_call.size(), 50u);
}

TEST_F(McpServer, CallsNotAnsweredInTimeFailAndTheirThreadsEnd) {
  const std::string token = switch_on();
  // Taken with the server already running, so its standing threads are part of the baseline.
  const std::size_t baseline = thread_count();
  std::vector<std::future<HttpResponse>> calls;
  for (int i = 0; i < 50; ++i) {
    calls.push_back(std::async(std::launch::async,
                               [&, i] { return round_trip(port, mcp_post(port, token, tool_call(i, "undo"))); }));
  }
  for (auto& call : calls) {
    const HttpResponse response = call.get();
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(text_of(response), "The editor did not answer in time.");
    // A timeout is reported inside a normal tool result with isError set, not as an HTTP or
    // JSON-RPC error.
    EXPECT_EQ(json::parse(response.body)["result"]["isError"], true);
  }
  // Threads may end a little after their answers arrive, so the count is polled and not read once.
  EXPECT_TRUE(wait_until([&] { return thread_count() <= baseline; }, 10s)) << thread_count() << " > " << baseline;
  EXPECT_EQ(host->waiting_calls(), 0u);
}

TEST_F(McpServer, SwitchingOffAnswersEveryWaitingCallAtOnce) {
  const std::string token = switch_on();
  std::vector<std::future<HttpResponse>> calls;
  for (int i = 0; i < 50; ++i) {
    calls.push_back(std::async(std::launch::async,
                               [&, i] { return round_trip(port, mcp_post(port, token, tool_call(i, "add_page"))); }));
  }
  ASSERT_TRUE(editor.wait_for(50));
  // Had switching off waited for the calls, they would have timed out instead.
  const McpStatus off = std::get<McpStatus>(host->set_enabled(false));
  EXPECT_FALSE(off.running);
  for (auto& call : calls) {
    const HttpResponse response = call.get();
    // The connections stay usable long enough to deliver the answers; a closed one would give
    // status 0.
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(text_of(response), "The MCP server was switched off.");
  }
  EXPECT_EQ(host->waiting_calls(), 0u);
}

TEST_F(McpServer, ARestartOnAnotherPortSwitchesOffWaitingCallsAndIdsGoOnRising) {
  const std::string token = switch_on();
  auto waiting = std::async(std::launch::async,
                            [&] { return round_trip(port, mcp_post(port, token, tool_call(1, "undo"))); });
  ASSERT_TRUE(editor.wait_for(1));
  // Kept apart from port, which the first request's lambda reads by reference on another thread.
  const std::uint16_t new_port = testing::free_port();
  const McpStatus moved = std::get<McpStatus>(host->set_port(new_port));
  EXPECT_EQ(moved.port, new_port);
  EXPECT_TRUE(moved.running);
  // Moving to another port is a stop and a start, so the waiting call ends with the same text as
  // when switching off.
  EXPECT_EQ(text_of(waiting.get()), "The MCP server was switched off.");

  auto next = std::async(std::launch::async,
                         [&] { return round_trip(new_port, mcp_post(new_port, token, tool_call(2, "undo"))); });
  // The count includes the call from before the restart, so the new one is the second.
  ASSERT_TRUE(editor.wait_for(2));
  // Numbering goes on across the restart, so a late answer to the old call can't be taken for an
  // answer to the new one.
  EXPECT_EQ(editor.id_of(1), editor.id_of(0) + 1);
  host->respond(editor.id_of(1), true, "on the new port");
  EXPECT_EQ(text_of(next.get()), "on the new port");
}

TEST_F(McpServer, ConnectionsTricklingTheirHeadDoNotStopOthersAndAreClosed) {
  const std::string token = switch_on();
  std::vector<std::unique_ptr<HttpConnection>> slow;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<HttpConnection>(port));
    // Only the request line is sent. The blank line that would end the head never follows.
    slow.back()->send("POST /mcp HTTP/1.1\r\n");
  }
  std::atomic<bool> trickling{true};
  // A byte every 200 ms means that no connection is ever idle for long. Only a limit on the time
  // for the whole request, here 2 seconds, can close them. Sends on connections already closed
  // just return false.
  std::thread trickle([&] {
    while (trickling) {
      for (auto& connection : slow) connection->send("X");
      std::this_thread::sleep_for(200ms);
    }
  });
  EXPECT_EQ(round_trip(port, mcp_post(port, token, ping)).status, 200);
  std::size_t closed = 0;
  // Adds one for each connection found closed. This thread only reads from the connections while
  // the other only writes to them.
  for (auto& connection : slow) closed += connection->closed_by_server(10s);
  trickling = false;
  // The thread uses slow by reference and must be joined before it is destroyed. A return before
  // this point would end the program, so the ping above is checked with EXPECT and not ASSERT.
  trickle.join();
  EXPECT_EQ(closed, 100u);
}

TEST_F(McpServer, ConnectionsPastTheCapAreClosedAtOnce) {
  // Replaces the fixture's host before it was ever switched on.
  make_host({.max_connections = 3, .request_read = 2s});
  const std::string token = switch_on();
  std::vector<std::unique_ptr<HttpConnection>> open;
  for (int i = 0; i < 3; ++i) {
    open.push_back(std::make_unique<HttpConnection>(port));
    open.back()->send(mcp_post(port, token, ping));
    // Waiting for each answer makes sure that the server has taken the connection before the next
    // one is opened. The connections then stay open and go on counting toward the cap.
    ASSERT_EQ(open.back()->receive().status, 200);
  }
  // The connect itself succeeds, since the system completes it before the server decides. The
  // refusal shows as a close without a single byte.
  HttpConnection past_the_cap(port);
  past_the_cap.send(mcp_post(port, token, ping));
  EXPECT_TRUE(past_the_cap.closed_by_server(2s));
  EXPECT_EQ(past_the_cap.unread(), "");
  open.pop_back();
  // The server notices the closed connection only after a moment, so the ping is tried again until
  // a place is free. Until then round_trip gives status 0.
  EXPECT_TRUE(wait_until([&] { return round_trip(port, mcp_post(port, token, ping)).status == 200; }, 5s));
}

TEST_F(McpServer, ARequestHeadWithoutEndOrGarbageClosesTheConnection) {
  const std::string token = switch_on();
  HttpConnection endless(port);
  endless.send("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n");
  const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  bool sending = true;
  // Each line is 1,012 bytes, so the loop would send about 66 million bytes if nothing stopped it.
  // It ends early when a send fails because the server has closed the connection.
  for (int sent = 0; sent < 64 * 1024 && sending; ++sent) sending = endless.send(line);
  EXPECT_FALSE(sending) << "64 MB of header lines were taken";
  // Any bytes read while waiting for the close are kept in the connection, so the receive below
  // still finds the 400 afterwards.
  EXPECT_TRUE(endless.closed_by_server(5s));
  // One refusal, then the rest of the bytes are not read as further requests.
  EXPECT_EQ(endless.receive(1s).status, 400);
  EXPECT_EQ(endless.unread(), "");

  HttpConnection garbage(port);
  // A valid request follows in the same send, so the server may already hold it when it refuses
  // the garbage, and must drop it.
  garbage.send("NOT-HTTP\r\n\r\n" + mcp_post(port, token, ping));
  EXPECT_EQ(garbage.receive(5s).status, 400);
  EXPECT_TRUE(garbage.closed_by_server(5s));
  EXPECT_EQ(garbage.unread(), "") << "the request after the garbage was answered";
}

TEST_F(McpServer, ManyWrongTokensAndManyPingsOnOneConnection) {
  const std::string token = switch_on();
  std::string wrong = token;
  for (int i = 0; i < 1000; ++i) {
    // Changes one character per turn, going through all 64 places, so the wrong token keeps the
    // right length and differs from the one tried before.
    wrong[i % 64] = wrong[i % 64] == 'x' ? 'y' : 'x';
    ASSERT_EQ(round_trip(port, mcp_post(port, wrong, ping)).status, 401) << i;
  }
  // Follows the thousand refusals on purpose: the right token must still be accepted, and one
  // connection must serve a thousand requests in turn.
  HttpConnection kept(port);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(kept.send(mcp_post(port, token, ping)));
    ASSERT_EQ(kept.receive().status, 200) << i;
  }
}

}  // namespace
}  // namespace varqel::mcp
