// Ping round trips to the automation endpoint: on one kept-alive connection and on 20
// parallel ones, idle and with 50 tool calls waiting for the editor. The anchor, measured
// in the same run: cpp-httplib with a bare handler answering a fixed body.
//   build/tests/bench/mcp_ping_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include <httplib.h>

#include "mcp/http_probe.h"
#include "mcp/mcp_host.h"

namespace {

using namespace varqel::mcp;
using namespace varqel::mcp::testing;
using Clock = std::chrono::steady_clock;

const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";

struct Figures {
  double median_ms, p99_ms, per_second;
};

// `connections` connections each send `rounds` pings one after the other.
Figures measure(std::uint16_t port, const std::string& token, int connections, int rounds) {
  // The request is built once, before any clock is read for a round trip, so building it does not
  // count towards the ping times.
  const std::string request = mcp_post(port, token, ping);
  const auto started = Clock::now();
  std::vector<std::future<std::vector<double>>> runs;
  for (int c = 0; c < connections; ++c) {
    // std::launch::async gives each connection its own thread. With the default policy a run could
    // be deferred until get(), and the connections would then ping one after another instead of in
    // parallel.
    runs.push_back(std::async(std::launch::async, [&] {
      std::vector<double> times;
      // The connection is opened before the first ping is timed, so connecting shows in the
      // requests per second but not in the median or p99.
      HttpConnection connection(port);
      for (int i = 0; i < rounds; ++i) {
        const auto sent = Clock::now();
        connection.send(request);
        // The exception is kept in the future and thrown again by run.get(), so a failed ping ends
        // the benchmark instead of entering the figures as a quick answer.
        if (connection.receive().status != 200) throw std::runtime_error("a ping failed");
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
      return times;
    }));
  }
  std::vector<double> all;
  for (auto& run : runs) {
    const auto times = run.get();
    all.insert(all.end(), times.begin(), times.end());
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::sort(all.begin(), all.end());
  // Both figures are read from the sorted times by index: 3000 pings give entries 1500 and 2970,
  // and 20 connections with 300 pings each give 3000 and 5940. At least one ping is needed, since
  // an empty list has no entry to read.
  return {all[all.size() / 2], all[all.size() * 99 / 100], static_cast<double>(all.size()) / seconds};
}

void print(const char* what, const Figures& figures, const Figures& anchor) {
  std::printf("%-44s median %7.3f ms  p99 %7.3f ms  %9.0f req/s   (anchor: %7.3f ms, %7.3f ms, %9.0f req/s)\n", what,
              figures.median_ms, figures.p99_ms, figures.per_second, anchor.median_ms, anchor.p99_ms,
              anchor.per_second);
}

}  // namespace

int main() {
  // The anchor: the same library, a bare handler, a fixed body.
  httplib::Server bare;
  // cpp-httplib closes a kept-alive connection after a set number of requests, and one connection
  // here sends 3000.
  bare.set_keep_alive_max_count(1'000'000);
  bare.set_tcp_nodelay(true);
  bare.Post("/mcp", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"id":1,"jsonrpc":"2.0","result":{}})", "application/json");
  });
  // Binding comes before the thread starts, so the port is known here while listen_after_bind
  // blocks its own thread.
  const int bare_port = bare.bind_to_any_port("127.0.0.1");
  std::thread bare_loop([&] { bare.listen_after_bind(); });

  const auto config = std::filesystem::temp_directory_path() / ("varqel-mcp-bench-" + std::to_string(::getpid()));
  McpHostOptions options;
  options.config_folder = [config] { return config; };
  options.editor = [](const nlohmann::json&) -> std::optional<std::string> { return std::nullopt; };  // never answers
  McpHost host(std::move(options));
  // The port must be chosen before the host is enabled. std::get throws if enabling gives anything
  // other than a status.
  host.set_port(free_port());
  const McpStatus status = std::get<McpStatus>(host.set_enabled(true));
  while (!bare.is_running()) std::this_thread::yield();

  const std::uint16_t anchor_port = static_cast<std::uint16_t>(bare_port);
  // These figures are thrown away; 800 pings to each server keep start-up costs out of the
  // measured runs.
  measure(status.port, status.token, 4, 200);  // warm up
  measure(anchor_port, "", 4, 200);
  const Figures anchor_one = measure(anchor_port, "", 1, 3000);
  const Figures anchor_twenty = measure(anchor_port, "", 20, 300);
  print("idle, one kept-alive connection", measure(status.port, status.token, 1, 3000), anchor_one);
  print("idle, 20 parallel connections", measure(status.port, status.token, 20, 300), anchor_twenty);

  // The connections stay in this vector so that they remain open, with their calls unanswered,
  // during the last two measurements. Those start only once the host counts all 50 calls as
  // waiting.
  std::vector<std::unique_ptr<HttpConnection>> waiting;
  for (int i = 0; i < 50; ++i) {
    waiting.push_back(std::make_unique<HttpConnection>(status.port));
    waiting.back()->send(mcp_post(status.port, status.token,
                                  R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"undo"}})"));
  }
  while (host.waiting_calls() < 50) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  print("50 calls waiting, one kept-alive connection", measure(status.port, status.token, 1, 3000), anchor_one);
  print("50 calls waiting, 20 parallel connections", measure(status.port, status.token, 20, 300), anchor_twenty);

  host.stop();
  // Stopping the server makes listen_after_bind return; without it the join would wait forever.
  bare.stop();
  bare_loop.join();
  std::filesystem::remove_all(config);
  return 0;
}
