#include "mcp/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "mcp/request_checks.h"
#include "platform/process.h"
#include "text/utf8.h"

namespace varqel::mcp {

namespace {

using Clock = std::chrono::steady_clock;

// A request's head and body together, framing included.
constexpr std::size_t max_request_bytes = max_body_bytes + 1024 * 1024;

// Whether the connection closes after this response. It starts true for each request and
// the routing hook clears it once the library has read a well-formed head: a request the
// library refuses itself (400, 414) or one refused before its body was read leaves bytes
// on the connection that are no next request.
thread_local bool close_after_response = true;

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

void address_of(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0 || address.sin_family != AF_INET) return;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  ip = text;
  port = ntohs(address.sin_port);
}

// One connection's socket for the library, with a buffer (the library reads the request
// head a byte at a time), a deadline for reading each request (a client that trickles its
// head is cut off when it passes) and a cap on its bytes.
class ConnectionStream : public httplib::Stream {
 public:
  explicit ConnectionStream(socket_t sock) : sock_(sock) {}

  void start_request(std::chrono::milliseconds read_limit) {
    deadline_ = Clock::now() + read_limit;
    taken_ = 0;
  }
  // Bytes of a next request already read along with the last one.
  bool has_buffered_bytes() const { return buffered_ < filled_; }

  bool is_readable() const override {
    if (buffered_ < filled_) return true;
    pollfd wait{sock_, POLLIN, 0};
    return ::poll(&wait, 1, milliseconds_until(deadline_)) > 0;
  }
  bool is_writable() const override {
    pollfd wait{sock_, POLLOUT, 0};
    return ::poll(&wait, 1, 5000) > 0;
  }

  ssize_t read(char* ptr, size_t size) override {
    // Headers are not counted by the library: all of a request, head and body, is capped.
    if (taken_ >= max_request_bytes) return -1;
    size = std::min(size, max_request_bytes - taken_);
    const ssize_t got = read_some(ptr, size);
    if (got > 0) taken_ += static_cast<std::size_t>(got);
    return got;
  }

  ssize_t write(const char* ptr, size_t size) override {
    for (;;) {
      const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
      if (sent >= 0 || errno != EINTR) return sent;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  ssize_t read_some(char* ptr, std::size_t size) {
    if (buffered_ == filled_) {
      if (size >= sizeof buffer_) return receive(ptr, size);
      const ssize_t got = receive(buffer_, sizeof buffer_);
      if (got <= 0) return got;
      buffered_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    const std::size_t taken = std::min(size, filled_ - buffered_);
    std::memcpy(ptr, buffer_ + buffered_, taken);
    buffered_ += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t receive(char* into, std::size_t size) {
    for (;;) {
      const ssize_t got = ::recv(sock_, into, size, MSG_DONTWAIT);
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      pollfd wait{sock_, POLLIN, 0};
      const int ready = ::poll(&wait, 1, milliseconds_until(deadline_));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return -1;
    }
  }

  socket_t sock_;
  Clock::time_point deadline_ = Clock::now();
  std::size_t taken_ = 0;
  char buffer_[4096];
  std::size_t buffered_ = 0;
  std::size_t filled_ = 0;
};

// The library hands each accepted socket to its task queue; ours passes it straight on to
// process_and_close_socket, which starts the connection's own thread.
class PassOn : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

std::optional<std::string> header(const httplib::Request& request, const char* name) {
  if (!request.has_header(name)) return std::nullopt;
  return request.get_header_value(name);
}

bool has_body(const httplib::Request& request) {
  return request.has_header("Transfer-Encoding") ||
         (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0");
}

}  // namespace

McpHttpServer::McpHttpServer(std::uint16_t port, std::function<std::string()> token, ToolCaller call_tool,
                             ConnectionLimits limits)
    : port_(port), token_(std::move(token)), call_tool_(std::move(call_tool)), limits_(limits) {
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  new_task_queue = [] { return new PassOn; };
  // What the library announces in Keep-Alive; the connection loop below keeps to it.
  set_keep_alive_timeout(limits_.keep_alive.count());
  set_keep_alive_max_count(limits_.requests_per_connection);

  // Refused requests get no 100 Continue: the checks run before it, and a body over the
  // limit is refused unread.
  set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
    std::optional<int> status = refusal(request);
    if (!status && request.get_header_value<std::uint64_t>("Content-Length") > max_body_bytes) status = 413;
    if (!status) return 100;
    response.status = *status;
    if (*status == 401) response.set_header("WWW-Authenticate", std::string(bearer_challenge));
    close_after_response = true;
    return *status;
  });
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    close_after_response = false;
    const std::optional<int> status = refusal(request);
    if (!status) return HandlerResponse::Unhandled;
    response.status = *status;
    if (*status == 401) response.set_header("WWW-Authenticate", std::string(bearer_challenge));
    if (has_body(request)) close_after_response = true;
    return HandlerResponse::Handled;
  });
  Post("/mcp", [this](const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& read_body) { handle_body(request, response, read_body); });
}

McpHttpServer::~McpHttpServer() {
  // A server that never served still holds its listening socket.
  if (const socket_t sock = svr_sock_.exchange(INVALID_SOCKET); sock != INVALID_SOCKET) ::close(sock);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

std::optional<int> McpHttpServer::refusal(const httplib::Request& request) const {
  const auto host = header(request, "Host");
  const auto origin = header(request, "Origin");
  const auto authorization = header(request, "Authorization");
  RequestHead head{request.method, request.target, host, origin, authorization};
  return refuse_mcp_request(head, token_(), port_);
}

void McpHttpServer::handle_body(const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& read_body) {
  const auto refuse_body = [&] {
    response.status = 413;
    close_after_response = true;
  };
  if (request.get_header_value<std::uint64_t>("Content-Length") > max_body_bytes) return refuse_body();
  std::string body;
  // A request without a length and not chunked has no body (rather than one that lasts
  // until the connection closes).
  const bool bodiless = !has_body(request);
  bool too_long = false;
  const bool read = bodiless || read_body([&](const char* data, std::size_t length) {
    if (length > max_body_bytes - body.size()) {
      too_long = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (!read || too_long) return refuse_body();
  if (!text::is_valid_utf8(body)) {
    response.status = 413;
    return;
  }
  RpcAnswer answer = answer_mcp_body(body, call_tool_);
  response.status = answer.status;
  if (answer.status == 200) response.set_content(std::move(answer.body), "application/json");
}

std::optional<std::string> McpHttpServer::bind_loopback() {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return std::strerror(errno);
  const int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(sock, SOMAXCONN) != 0) {
    const int error_number = errno;
    ::close(sock);
    return std::strerror(error_number);
  }
  svr_sock_ = sock;
  return std::nullopt;
}

void McpHttpServer::serve() {
  listen_after_bind();
  served_ = true;
}

void McpHttpServer::stop_serving() {
  stopping_ = true;
  const std::uint64_t one = 1;
  if (wake_fd_ >= 0) [[maybe_unused]] auto written = ::write(wake_fd_, &one, sizeof one);
  stop();
}

bool McpHttpServer::process_and_close_socket(socket_t sock) {
  const int yes = 1;
  ::fcntl(sock, F_SETFD, FD_CLOEXEC);
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const auto drop = [&] {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return false;
  };
  if (stopping_) return drop();
  if (open_connections_.fetch_add(1) >= limits_.max_connections) {
    --open_connections_;
    return drop();
  }
  try {
    std::thread([self = shared_from_this(), sock] {
      platform::name_current_thread("mcp-request");
      self->serve_connection(sock);
      --self->open_connections_;
    }).detach();
  } catch (const std::system_error&) {
    --open_connections_;
    return drop();
  }
  return true;
}

bool McpHttpServer::wait_for_next_request(socket_t sock) const {
  pollfd waits[2] = {{sock, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(waits, 2, static_cast<int>(limits_.keep_alive.count() * 1000));
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) && !stopping_;
  }
}

void McpHttpServer::serve_connection(socket_t sock) {
  ConnectionStream stream(sock);
  for (std::size_t left = limits_.requests_per_connection;
       left > 0 && (stream.has_buffered_bytes() || wait_for_next_request(sock)); --left) {
    stream.start_request(limits_.request_read);
    close_after_response = true;
    bool connection_closed = false;
    if (!process_request(stream, left == 1, connection_closed, nullptr) || connection_closed || close_after_response) {
      break;
    }
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

}  // namespace varqel::mcp
