/*
 * Checks which HTTP status refuse_mcp_request gives for a request head, or that it gives none when
 * the request may pass. Each table row starts from an acceptable request and changes a field or
 * two; the test turns the row into a RequestHead of views and compares the answer. Host and origin
 * faults expect 403, path faults 404, token faults 401 and a wrong method 405. Rows with two
 * faults pin the order, since the first failing check decides the status.
 */
#include "mcp/request_checks.h"

#include <string>

#include <gtest/gtest.h>

namespace varqel::mcp {
namespace {

const std::string token(64, 'c');
const std::string other_token = std::string(63, 'c') + "d";
constexpr std::uint16_t port = 47821;

// The defaults form an accepted request, so a row names only what it changes. An empty refused
// means the request passes.
struct CheckCase {
  std::string what;
  std::string method = "POST";
  std::string target = "/mcp";
  std::optional<std::string> host = "127.0.0.1:47821";
  std::optional<std::string> origin;
  std::optional<std::string> authorization = "Bearer " + token;
  std::optional<int> refused;
};

class RefuseRequest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RefuseRequest, RunsTheChecksInOrder) {
  const CheckCase& c = GetParam();
  // Takes the optional by reference because the view points into its string; a copy would be gone
  // on return. An absent header stays absent, which differs from an empty one.
  const auto view = [](const std::optional<std::string>& value) -> std::optional<std::string_view> {
    if (!value) return std::nullopt;
    return std::string_view(*value);
  };
  const RequestHead head{c.method, c.target, view(c.host), view(c.origin), view(c.authorization)};
  EXPECT_EQ(refuse_mcp_request(head, token, port), c.refused) << c.what;
}

std::vector<CheckCase> cases() {
  std::vector<CheckCase> list;
  const auto add = [&](CheckCase c) { list.push_back(std::move(c)); };
  add({.what = "a good request"});
  for (const char* host : {"localhost:47821", "[::1]:47821", "LOCALHOST:47821 ", " 127.0.0.1:47821"}) {
    add({.what = std::string("host ") + host, .host = host});
  }
  // The port must be there and be written plainly: 047821 is refused although its number is 47821.
  for (const char* host : {"evil.example:47821", "localhost", "127.0.0.1:47822", "127.0.0.1:047821", ""}) {
    add({.what = std::string("host ") + host, .host = host, .refused = 403});
  }
  add({.what = "no host", .host = std::nullopt, .refused = 403});
  for (const char* origin : {"http://127.0.0.1:47821", "https://LOCALHOST:47821", " http://[::1]:47821 "}) {
    add({.what = std::string("origin ") + origin, .origin = origin});
  }
  // An absent origin passes, as in the good request, but an empty one is refused, and so is a good
  // one with a trailing slash.
  for (const char* origin : {"null", "http://127.0.0.1:47821/", "http://evil.example", "ftp://127.0.0.1:47821",
                             "http://127.0.0.1:47821/mcp", ""}) {
    add({.what = std::string("origin ") + origin, .origin = origin, .refused = 403});
  }
  add({.what = "query", .target = "/mcp?x=1"});
  // The path is matched as sent: /%6Dcp would decode to /mcp and still gives 404.
  for (const char* target : {"/mcp/", "/MCP", "/%6Dcp", "/mcp/../mcp", "mcp", "/"}) {
    add({.what = std::string("target ") + target, .target = target, .refused = 404});
  }
  add({.what = "token with spaces around", .authorization = "Bearer   " + token + "  "});
  add({.what = "no token", .authorization = std::nullopt, .refused = 401});
  add({.what = "small b", .authorization = "bearer " + token, .refused = 401});
  add({.what = "bare Bearer", .authorization = "Bearer ", .refused = 401});
  add({.what = "another length", .authorization = "Bearer " + token + "c", .refused = 401});
  add({.what = "same length, last byte differs", .authorization = "Bearer " + other_token, .refused = 401});
  add({.what = "Basic", .authorization = "Basic " + token, .refused = 401});
  // Host, origin, path and token come before the method.
  add({.what = "GET", .method = "GET", .refused = 405});
  add({.what = "GET with a bad token", .method = "GET", .authorization = "Bearer x", .refused = 401});
  add({.what = "GET elsewhere", .method = "GET", .target = "/x", .refused = 404});
  add({.what = "bad host before bad path", .target = "/x", .host = "evil:47821", .refused = 403});
  return list;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefuseRequest, ::testing::ValuesIn(cases()));

// Both tokens are empty here, so comparing them for equality alone would let the request in.
TEST(RefuseRequest, AnEmptyStoredTokenAcceptsNothing) {
  const RequestHead head{"POST", "/mcp", "127.0.0.1:47821", std::nullopt, "Bearer "};
  EXPECT_EQ(refuse_mcp_request(head, "", port), 401);
}

}  // namespace
}  // namespace varqel::mcp
