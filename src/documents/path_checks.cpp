/*
 * Judges a path by its text alone, without asking the file system. validate_path answers with the
 * first refusal that applies, as a finished sentence, and has_allowed_extension answers separately
 * whether the ending is in a given list, so a path can pass one and fail the other. Both rest on
 * the same splitting of the path into last component, final dot and stem. Letters are folded in
 * ASCII only, which keeps the answers independent of the locale.
 */
#include "documents/path_checks.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace varqel::documents {
namespace {

constexpr std::size_t kMaxPathBytes = 4096;

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
  return lower;
}

bool has_control_character(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    auto c = text::decode_utf8(text, at);
    // Bytes that are not UTF-8 cannot arrive through JSON; refuse them all the same, so
    // the later checks only ever see UTF-8.
    if (!c) return true;
    // These are the C0 controls, DEL and the C1 range. C1 characters take two bytes in UTF-8
    // (U+0085 is C2 85), so testing decoded values catches them without mistaking a continuation
    // byte of an ordinary letter for a control.
    if (c->value < 0x20 || (c->value >= 0x7F && c->value <= 0x9F)) return true;
    at += c->length;
  }
  return false;
}

// The last component, ignoring trailing slashes; nothing for "", ".", ".." and "/".
std::optional<std::string_view> file_name(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

// Where the extension's dot is: the last dot, unless it is the name's first character.
std::optional<std::size_t> extension_dot(std::string_view name) {
  // “a.tar.gz” gives 5 and “.txt” gives nothing. “name.” gives 4, so its extension is present but
  // empty.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return dot;
}

bool is_device_path(std::string_view path) {
  std::string folded = ascii_lowercase(path);
  std::replace(folded.begin(), folded.end(), '/', '\\');
  // With the slashes folded, “//./x” and “//?/x” match just as their backslash forms do. The size
  // test comes first because the fourth character is read.
  return folded.size() > 3 && folded[0] == '\\' && folded[1] == '\\' && (folded[2] == '?' || folded[2] == '.') &&
         folded[3] == '\\';
}

bool has_reserved_stem(std::string_view path) {
  auto name = file_name(path);
  if (!name) return false;
  auto dot = extension_dot(*name);
  const std::string_view stem = dot ? name->substr(0, *dot) : *name;
  // Trimming comes before the comparison so that padding cannot hide a name: “/tmp/CON .txt” has
  // the stem “CON ”, which becomes “con” and matches, while “/tmp/console.txt” does not.
  return is_reserved_device_name(ascii_lowercase(trim_trailing_spaces_and_dots(stem)));
}

}  // namespace

std::string in_quotes(std::string_view text) {
  std::string out = "\u201C";
  out += text;
  out += "\u201D";
  return out;
}

bool has_allowed_extension(std::string_view path, ExtensionList allowed) {
  auto name = file_name(path);
  if (!name) return false;
  auto dot = extension_dot(*name);
  if (!dot) return false;
  const std::string_view extension = name->substr(*dot + 1);
  if (!text::is_valid_utf8(extension)) return false;
  const std::string lower = ascii_lowercase(extension);
  return std::find(allowed.begin(), allowed.end(), lower) != allowed.end();
}

bool is_reserved_device_name(std::string_view name) {
  static constexpr std::array<std::string_view, 24> kReserved = {
      "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",   "com5",   "com6", "com7", "com8",
      "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$"};
  return std::find(kReserved.begin(), kReserved.end(), name) != kReserved.end();
}

std::string_view trim_trailing_spaces_and_dots(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
  return text;
}

std::optional<Failure> validate_path(std::string_view path) {
  const auto refuse = [&](std::string_view reason) {
    std::string sentence = in_quotes(path);
    sentence += " cannot be used: ";
    sentence += reason;
    sentence += '.';
    return Failure{std::move(sentence)};
  };
  // The emptiness test has to stay ahead of path.front() below, which is undefined on an empty
  // view.
  if (path.empty() || path.size() > kMaxPathBytes || has_control_character(path)) return refuse("not a valid file path");
  if (path.front() != '/') return refuse("not a full path");
  if (is_device_path(path)) return refuse("device paths are not allowed");
  if (has_reserved_stem(path)) return refuse("this is a reserved device name");
  return std::nullopt;
}

}  // namespace varqel::documents
