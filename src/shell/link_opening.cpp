/*
 * Lets a link through to the desktop's opener only if its scheme is listed and its characters
 * pass. The check comes before the program is started, so a refused link starts nothing.
 */
#include "shell/link_opening.h"

#include <array>

#include "platform/program_starter.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

namespace varqel::shell {

namespace {

// The program that hands a link to the desktop's preferred browser or mail program.
constexpr const char* system_opener = "xdg-open";

bool is_control_or_quote(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == U'"'; }

}  // namespace

bool is_openable_link(std::string_view url) {
  constexpr std::array<std::string_view, 3> schemes{"https://", "http://", "mailto:"};
  bool known_scheme = false;
  // The schemes are written in small letters because only the url's capitals are folded.
  for (std::string_view scheme : schemes) known_scheme = known_scheme || text::starts_with_ascii_ignoring_case(url, scheme);
  if (!known_scheme) return false;
  for (std::size_t at = 0; at < url.size();) {
    // Decoded, not tested byte by byte, because continuation bytes can fall in the control range
    // 0x80 to 0x9F: À is C3 80 but passes as U+00C0.
    const text::DecodedChar c = text::decode_utf8_at(url, at);
    if (is_control_or_quote(c.value)) return false;
    at += c.length;
  }
  return true;
}

framework::InvokeAnswer open_url(const std::string& url) {
  if (!is_openable_link(url)) return framework::InvokeAnswer::error(std::string(only_web_links_message));
  // A returned value is the reason the start failed, while an empty one means the opener was
  // started.
  if (auto failure = platform::start_program(system_opener, {url})) {
    return framework::InvokeAnswer::error("Could not open the browser: " + *failure);
  }
  return framework::InvokeAnswer::json("null");
}

}  // namespace varqel::shell
