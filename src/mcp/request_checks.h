// The checks every request to the automation endpoint passes before its body is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varqel::mcp {

// What the checks see of one request; `header` finds the first header of a name (names
// compared without regard to ASCII case).
struct RequestHead {
  std::string_view method;
  std::string_view target;  // as it came, before any decoding
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> authorization;
};

// The status that refuses the request (403 host or origin, 404 path, 401 token, 405
// method), or none when it may go on. `token` is the token in force.
std::optional<int> refuse_mcp_request(const RequestHead& head, std::string_view token, std::uint16_t port);

inline constexpr std::string_view bearer_challenge = "Bearer realm=\"varqel\"";

}  // namespace varqel::mcp
