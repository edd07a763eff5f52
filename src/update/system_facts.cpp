/*
 * Describes the computer from the os-release file and from uname. read_system_facts loads the file
 * and has os_release_value pick out two keys; that function trims each line, matches the key and
 * passes the value through unquote. Failures are not reported as errors: missing names become
 * empty optionals, and an unknown processor becomes x64.
 */
#include "update/system_facts.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace varqel::update {

namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// os-release values are shell words: quoted with ' or ", or bare with backslash escapes.
std::string unquote(std::string_view value) {
  std::string out;
  char quote = 0;
  // Quotes may open and close inside one value, so a"b c"d gives ab cd. A backslash at the very
  // end is kept.
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < value.size()) {
      out += value[++i];
    } else {
      out += c;
    }
  }
  return out;
}

std::string read_whole(const char* path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::optional<std::string> os_release_value(std::string_view text, std::string_view key) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(start, end - start));
    start = end + 1;
    // The = must follow the key directly, so VERSION does not match VERSION_ID=12. The first
    // matching line decides, even when its value is empty.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
      std::string value = std::string(trim(unquote(line.substr(key.size() + 1))));
      if (value.empty()) return std::nullopt;
      return value;
    }
  }
  return std::nullopt;
}

std::string feed_arch(std::string_view machine) {
  return machine == "aarch64" || machine == "arm64" ? "arm64" : "x64";
}

SystemFacts read_system_facts() {
  std::string release = read_whole("/etc/os-release");
  // A file that is absent or cannot be opened reads as empty text, which leads to this second
  // path.
  if (release.empty()) release = read_whole("/usr/lib/os-release");
  SystemFacts facts;
  facts.os_version = os_release_value(release, "VERSION_ID");
  facts.os_name = os_release_value(release, "PRETTY_NAME");
  // Both or neither, as the feed's reader expects.
  if (!facts.os_version || !facts.os_name) facts.os_version = facts.os_name = std::nullopt;
  utsname machine{};
  facts.arch = feed_arch(uname(&machine) == 0 ? machine.machine : "");
  return facts;
}

}  // namespace varqel::update
