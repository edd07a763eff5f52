/*
 * Keeps the command line and answers from it whether the splash switch was given. The arguments
 * must be stored first, because launch_options reads whatever is kept at that moment, and an empty
 * list answers false. Each argument is trimmed, stripped of its leading dashes and slashes, and
 * compared as a whole.
 */
#include "shell/launch_options.h"

#include <nlohmann/json.hpp>

#include "text/utf8.h"

namespace varqel::shell {

namespace {

std::vector<std::string>& kept_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// The white space characters of Unicode (the White_Space property).
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes that are not well-formed UTF-8 are never white space: they stay and so never match.
std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    const auto c = text::decode_utf8(text, 0);
    if (!c || !is_white_space(c->value)) break;
    text.remove_prefix(c->length);
  }
  while (!text.empty()) {
    // Steps back over continuation bytes to the start of the last character: for U+3000 (E3 80
    // 80), from the final byte to E3.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const auto c = text::decode_utf8(text, start);
    // The length test stops at stray continuation bytes: in a space followed by 80, the space
    // decodes as one byte but two remain, so nothing is cut.
    if (!c || start + c->length != text.size() || !is_white_space(c->value)) break;
    text.remove_suffix(c->length);
  }
  return text;
}

// `lower` must already be in small letters, since only `text` is folded.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool is_no_splash_switch(std::string_view argument) {
  std::string_view rest = trim_white_space(argument);
  const std::size_t leaders = rest.find_first_not_of("-/");
  // 0 means no leading dash or slash, npos an empty argument or one made of nothing else.
  // "--NoSplash" gives 2, leaving "NoSplash" to compare.
  if (leaders == 0 || leaders == std::string_view::npos) return false;
  return equals_ignoring_ascii_case(rest.substr(leaders), "nosplash");
}

}  // namespace

void keep_program_arguments(int argc, const char* const* argv) {
  kept_arguments().assign(argv, argv + argc);
}

bool asks_for_no_splash(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (is_no_splash_switch(arguments[i])) return true;
  }
  return false;
}

framework::InvokeAnswer launch_options() {
  return framework::InvokeAnswer::json(nlohmann::json{{"no_splash", asks_for_no_splash(kept_arguments())}}.dump());
}

}  // namespace varqel::shell
