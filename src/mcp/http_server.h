// The automation endpoint's HTTP side on cpp-httplib: a listening socket on 127.0.0.1 of
// our own (no SO_REUSEPORT, so a second program cannot share the port), one detached
// thread per connection that holds the server alive and is never joined, so stopping never
// waits for calls that wait for the editor.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "mcp/json_rpc.h"

namespace varqel::mcp {

struct ConnectionLimits {
  std::size_t max_connections = 256;              // past it, new connections are closed at once
  std::chrono::milliseconds request_read{10'000};  // to read one request's head and body
  std::chrono::seconds keep_alive{5};              // an idle connection waits this long for the next
  std::size_t requests_per_connection = 100'000;    // then the connection closes
};

inline constexpr std::size_t max_body_bytes = 8 * 1024 * 1024;

class McpHttpServer : public httplib::Server, public std::enable_shared_from_this<McpHttpServer> {
 public:
  // `token` copies the token in force (under its lock) for each request.
  McpHttpServer(std::uint16_t port, std::function<std::string()> token, ToolCaller call_tool,
                ConnectionLimits limits = {});
  ~McpHttpServer() override;

  // Binds and listens on 127.0.0.1:port; answers the system's error text on failure.
  std::optional<std::string> bind_loopback();

  // The listening loop; returns once stop_serving has been called. Runs on "mcp-server".
  void serve();
  // True once the loop has begun (or has already ended).
  bool has_begun_serving() const { return is_running() || served_; }

  // Ends the listening loop and closes the listening socket; idle kept-alive connections
  // close too. Requests being handled run on and answer their clients.
  void stop_serving();

  std::uint16_t port() const { return port_; }
  std::size_t open_connections() const { return open_connections_.load(); }

 protected:
  bool process_and_close_socket(socket_t sock) override;

 private:
  void serve_connection(socket_t sock);
  bool wait_for_next_request(socket_t sock) const;
  void handle_body(const httplib::Request& request, httplib::Response& response,
                   const httplib::ContentReader& read_body);
  std::optional<int> refusal(const httplib::Request& request) const;

  std::uint16_t port_;
  std::function<std::string()> token_;
  ToolCaller call_tool_;
  ConnectionLimits limits_;
  int wake_fd_ = -1;  // readable once stopping: wakes idle connections
  std::atomic<bool> stopping_{false};
  std::atomic<bool> served_{false};
  std::atomic<std::size_t> open_connections_{0};
};

}  // namespace varqel::mcp
