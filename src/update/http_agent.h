// The one HTTP client the host goes online with: HTTPS only, fixed time-outs, at most two
// redirects in a row, no proxy, certificates checked against the system's trusted roots.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varqel::update {

// "http://" in any case becomes "https://"; every other address stays as it is.
std::string upgrade_to_https(std::string_view address);

// True when the address begins with "https://" in any case.
bool is_https_address(std::string_view address);

// "VarqelMultiplatform/<version>": every request names the program.
std::string user_agent();

struct HttpAnswer {
  long status = 0;
  std::string body;  // at most the cap the request asked for
};

// Either an answer with a status below 400, or a sentence saying what failed (it names the
// address, and the status code when the server answered with an error).
struct HttpResult {
  std::optional<HttpAnswer> answer;
  std::string error;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpAgent {
 public:
  // `ca_bundle` replaces the system's trusted roots; only tests pass one.
  explicit HttpAgent(unsigned whole_request_seconds, std::string ca_bundle = {});

  // Reads at most `body_cap` bytes of the (decoded) answer; the rest is not read and the
  // transfer ends there as if the body had ended.
  HttpResult get(const std::string& address, const HttpHeaders& headers, std::size_t body_cap) const;

  // Redirects keep the method and the body (a 301, 302 or 303 does not turn it into a GET).
  HttpResult post(const std::string& address, const HttpHeaders& headers, const std::string& body,
                  std::size_t body_cap) const;

 private:
  HttpResult perform(const std::string& address, const HttpHeaders& headers, const std::string* post_body,
                     std::size_t body_cap) const;

  unsigned whole_request_seconds_;
  std::string ca_bundle_;
};

// A new client for one operation: one per update check or upload, never shared.
inline HttpAgent new_http_agent(unsigned whole_request_seconds) { return HttpAgent(whole_request_seconds); }

}  // namespace varqel::update
