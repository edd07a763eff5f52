/*
 * Decides from a request's head alone whether it goes on, giving the HTTP status to refuse it
 * with, or nothing to let it pass. Host and Origin are trimmed and lower-cased before being
 * matched with the loopback names; the token is trimmed but keeps its case.
 */
#include "mcp/request_checks.h"

#include <string>

namespace varqel::mcp {

namespace {

constexpr std::string_view whitespace = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(whitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

std::string lower_ascii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// One of the loopback names with exactly this port, as a Host header or the rest of an Origin.
bool is_loopback_authority(std::string_view authority, std::uint16_t port) {
  // The colon is part of the suffix, so for port 80 the authority "localhost:8080" does not match.
  const std::string suffix = ":" + std::to_string(port);
  if (!authority.ends_with(suffix)) return false;
  const std::string_view name = authority.substr(0, authority.size() - suffix.size());
  return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

bool host_passes(const std::optional<std::string_view>& host, std::uint16_t port) {
  return host && is_loopback_authority(lower_ascii(trimmed(*host)), port);
}

bool origin_passes(const std::optional<std::string_view>& origin, std::uint16_t port) {
  // Browsers send Origin with cross-site POSTs, while other clients usually send none, so absence
  // passes; the value "null" has no http scheme and fails.
  if (!origin) return true;
  const std::string value = lower_ascii(trimmed(*origin));
  std::string_view rest = value;
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else {
    return false;
  }
  return is_loopback_authority(rest, port);
}

// Compared over the whole length once the lengths agree, whatever the first difference.
bool same_token(std::string_view presented, std::string_view token) {
  // A missing or malformed header arrives here as an empty text, which must not equal an empty
  // token.
  if (token.empty() || presented.size() != token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(presented[i] ^ token[i]);
  }
  return difference == 0;
}

std::string_view presented_token(const std::optional<std::string_view>& authorization) {
  constexpr std::string_view scheme = "Bearer ";
  if (!authorization || !authorization->starts_with(scheme)) return {};
  return trimmed(authorization->substr(scheme.size()));
}

}  // namespace

std::optional<int> refuse_mcp_request(const RequestHead& head, std::string_view token, std::uint16_t port) {
  // The first failing check picks the status: a GET of /mcp gets 401 without the token and 405
  // with it. The query is cut off first, so "/mcp?a=1" counts as "/mcp".
  if (!host_passes(head.host, port) || !origin_passes(head.origin, port)) return 403;
  if (head.target.substr(0, head.target.find('?')) != "/mcp") return 404;
  if (!same_token(presented_token(head.authorization), token)) return 401;
  if (head.method != "POST") return 405;
  return std::nullopt;
}

}  // namespace varqel::mcp
