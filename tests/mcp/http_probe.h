// A plain HTTP/1.1 client on a real socket for the endpoint's tests: it sends exactly the
// bytes it is given and reads one response at a time, so a test controls every header.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varqel::mcp::testing {

// An IPv4 address with this port (host order), on the loopback unless said otherwise.
inline sockaddr_in socket_address(std::uint16_t port, std::uint32_t address = INADDR_LOOPBACK) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = htons(port);
  result.sin_addr.s_addr = htonl(address);
  return result;
}

struct HttpResponse {
  int status = 0;  // 0: the connection closed (or timed out) before a response came
  std::string head;
  std::string body;

  std::optional<std::string> header(std::string_view name) const;
};

inline std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline std::optional<std::string> HttpResponse::header(std::string_view name) const {
  const std::string wanted = "\r\n" + lower(name) + ":";
  const std::string lowered = lower(head);
  const auto at = lowered.find(wanted);
  if (at == std::string::npos) return std::nullopt;
  const auto start = head.find_first_not_of(' ', at + wanted.size());
  return head.substr(start, head.find("\r\n", start) - start);
}

class HttpConnection {
 public:
  explicit HttpConnection(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A server that stops reading makes a send fail instead of blocking the test forever.
    const timeval send_limit{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
    sockaddr_in address = socket_address(port);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      throw std::runtime_error("could not connect to port " + std::to_string(port));
    }
  }
  ~HttpConnection() { ::close(fd_); }
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Reads one response (head, then a body of its Content-Length).
  HttpResponse receive(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    HttpResponse response;
    std::size_t head_end;
    while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos) {
      if (!fill(deadline)) return response;
    }
    response.head = pending_.substr(0, head_end + 2);
    pending_.erase(0, head_end + 4);
    response.status = std::stoi(response.head.substr(9, 3));
    const std::size_t length = std::stoul(response.header("Content-Length").value_or("0"));
    while (pending_.size() < length) {
      if (!fill(deadline)) return HttpResponse{};
    }
    response.body = pending_.substr(0, length);
    pending_.erase(0, length);
    return response;
  }

  // True when the server closed the connection within the limit.
  bool closed_by_server(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
    return false;
  }

  const std::string& unread() const { return pending_; }

 private:
  bool fill(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  std::string pending_;
};

// A POST /mcp with the usual headers and this body, the token as a bearer token.
inline std::string mcp_post(std::uint16_t port, std::string_view token, std::string_view body,
                            std::string_view extra_headers = {}) {
  std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                        "\r\nAuthorization: Bearer " + std::string(token) +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\n" + std::string(extra_headers) + "\r\n";
  request += body;
  return request;
}

// One request on a connection of its own.
inline HttpResponse round_trip(std::uint16_t port, std::string_view request) {
  HttpConnection connection(port);
  connection.send(request);
  return connection.receive();
}

// A port that was free a moment ago.
inline std::uint16_t free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = socket_address(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace varqel::mcp::testing
