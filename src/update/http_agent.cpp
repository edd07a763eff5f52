/*
 * Rewrites and tests address schemes, and runs single HTTPS requests through libcurl. Both get and
 * post end in perform, which makes a fresh easy handle, sets its options, lets libcurl pass the
 * answer to take_body piece by piece and turns the outcome into an HttpResult. The agent holds
 * just a time limit and a certificate bundle path, so no connection carries over from one request
 * to the next.
 */
#include "update/http_agent.h"

#include <curl/curl.h>

#include <mutex>

#include "program/folder_names.h"
#include "config/identity.h"
#include "text/ascii_case.h"

namespace varqel::update {

namespace {

constexpr std::string_view insecure_scheme = "http://";
constexpr long connect_seconds = 10;
// A third redirect in a row fails the request.
constexpr long redirects_followed = 2;

// libcurl needs its global set-up finished before any handle is used; call_once makes threads that
// arrive meanwhile wait for it.
void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The flag reached_cap lets perform tell a stop at the cap from a real write error.
struct BodySink {
  std::string body;
  std::size_t cap;
  bool reached_cap = false;
};

std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t length = size * count;
  // The body never grows past the cap, so this cannot wrap. With cap 10 and 8 bytes held, a piece
  // of 5 finds room 2: two bytes are kept and the transfer ends.
  const std::size_t room = sink->cap - sink->body.size();
  if (length > room) {
    sink->body.append(data, room);
    sink->reached_cap = true;
    return 0;  // ends the transfer; the caller treats this as the body's end
  }
  sink->body.append(data, length);
  return length;
}

// Frees both on every way out of perform. libcurl keeps a pointer to the header list, not a copy,
// so the list must outlive the transfer.
struct EasyHandle {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~EasyHandle() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
  }
};

}  // namespace

std::string upgrade_to_https(std::string_view address) {
  if (!text::starts_with_ascii_ignoring_case(address, insecure_scheme)) return std::string(address);
  return "https://" + std::string(address.substr(insecure_scheme.size()));
}

bool is_https_address(std::string_view address) { return text::starts_with_ascii_ignoring_case(address, "https://"); }

std::string user_agent() { return std::string(program::application_folder_name) + "/" + std::string(config::version); }

HttpAgent::HttpAgent(unsigned whole_request_seconds, std::string ca_bundle)
    : whole_request_seconds_(whole_request_seconds), ca_bundle_(std::move(ca_bundle)) {}

HttpResult HttpAgent::get(const std::string& address, const HttpHeaders& headers, std::size_t body_cap) const {
  return perform(address, headers, nullptr, body_cap);
}

HttpResult HttpAgent::post(const std::string& address, const HttpHeaders& headers, const std::string& body,
                           std::size_t body_cap) const {
  return perform(address, headers, &body, body_cap);
}

HttpResult HttpAgent::perform(const std::string& address, const HttpHeaders& headers, const std::string* post_body,
                              std::size_t body_cap) const {
  initialise_curl_once();
  EasyHandle easy;
  if (easy.handle == nullptr) return {std::nullopt, address + ": the HTTP client could not be made"};
  CURL* curl = easy.handle;
  BodySink sink{{}, body_cap};
  char error_text[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  // Otherwise libcurl may use signals for time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // HTTPS only, for the first request and every redirect: anything else fails unsent.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, redirects_followed);
  curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connect_seconds);
  // Covers the whole transfer, connecting and redirects included; libcurl takes 0 as no limit.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(whole_request_seconds_));
  // An empty proxy switches off the proxy variables of the environment.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_bundle_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_bundle_.c_str());
  // libcurl unpacks gzip before calling take_body, so the cap counts unpacked bytes.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXCONNECTS, 100L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  for (const auto& [name, value] : headers) {
    easy.headers = curl_slist_append(easy.headers, (name + ": " + value).c_str());
  }
  if (post_body != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The body is not copied: it must stay alive until curl_easy_perform returns. The size given
    // below lets it hold NUL bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post_body->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    // No "Expect: 100-continue" round trip before the body.
    easy.headers = curl_slist_append(easy.headers, "Expect:");
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);

  const CURLcode code = curl_easy_perform(curl);
  // A write error with reached_cap set is the stop made by take_body and counts as a complete
  // answer.
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && sink.reached_cap)) {
    // libcurl does not fill the buffer for every error, so the general text for the code stands
    // in.
    const std::string reason = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return {std::nullopt, address + ": " + reason};
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // To libcurl an answered 404 is a success, so the status is checked here, also for a body cut at
  // the cap.
  if (status >= 400) return {std::nullopt, address + ": status code " + std::to_string(status)};
  return {HttpAnswer{status, std::move(sink.body)}, {}};
}

}  // namespace varqel::update
