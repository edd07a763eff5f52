/*
 * Finds the settings by trying the program folder before the application folder, and creates a
 * file with default text when neither gives a readable copy. Looking up a single key goes through
 * the same search, so asking for a value can itself create the file. Nothing is cached: a later
 * call reads from disk again.
 */
#include "program/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "program/folder_names.h"
#include "program/home_folders.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace varqel::program {

namespace {

bool keys_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds only A to Z, whatever the locale; bytes of non-ASCII characters must match exactly.
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// An empty file gives an empty string, while nullopt means that opening or reading failed.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count == 0) break;
    if (count < 0) {
      ::close(fd);
      return std::nullopt;
    }
    text.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return text;
}

// Writes a new file; never replaces one that appeared meanwhile.
bool write_new_file(const std::filesystem::path& path, std::string_view text) {
  // O_EXCL makes the open fail when the name is taken, even by a dangling link, so a file created
  // after the caller's own check is not truncated.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take fewer bytes than asked for, so the next one continues from what is done.
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  // The close comes first in the condition so that it also runs after a short write, and an error
  // it reports counts as a failed write.
  const bool written = ::close(fd) == 0 && done == text.size();
  // A partial file left behind would be taken for the user's settings on the next read.
  if (!written) ::unlink(path.c_str());
  return written;
}

std::string_view without_byte_order_marks(std::string_view text) {
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  while (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  return text;
}

std::string update_url_from(std::string_view text) {
  return find_ini_value(without_byte_order_marks(text), "UpdateUrl").value_or(std::string(default_update_url));
}

}  // namespace

std::optional<std::string> find_ini_value(std::string_view text, std::string_view key) {
  // The last line sets start to size + 1, which ends the loop: for "a=1" end is 3 and start
  // becomes 4. Text ending in a newline yields one more, empty line, which is skipped.
  for (std::size_t start = 0; start <= text.size();) {
    auto end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    const std::string_view line = text::trim_white_space(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    // Only the first equals sign splits the line, so an address such as "x?a=b" keeps its own.
    const auto equals = line.find('=');
    if (equals == line.npos || !keys_equal(text::trim_white_space(line.substr(0, equals)), key)) continue;
    std::string_view value = text::trim_white_space(line.substr(equals + 1));
    while (value.starts_with('"')) value.remove_prefix(1);
    while (value.ends_with('"')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    return std::string(value);
  }
  return std::nullopt;
}

std::string default_settings_text() {
  const std::string lines[] = {
      "; Varqel Multiplatform settings",
      "; UpdateUrl = address of the update file used by Help > Update...",
      "; each platform (windows, macos, linux) has its own version and files.",
      "[Update]",
      "UpdateUrl=" + std::string(default_update_url),
      "",
      "[Words]",
      "; Tools > Send My Words... sends isam.txt, fale.txt and namaloom.txt to WordsUploadUrl.",
      "; When it is empty, WordsAddressUrl is read first: its text is the upload address",
      "WordsUploadUrl=",
      "WordsAddressUrl=" + std::string(default_words_address_url),
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::optional<std::string> read_settings_value(std::string_view key) {
  const SettingsFile settings = read_settings_file();
  if (!settings.path) return std::nullopt;
  // Read a second time, since SettingsFile carries only the path and UpdateUrl; the file may have
  // changed in between, so the checks are repeated.
  const auto text = read_whole_file(*settings.path);
  if (!text || !text::is_valid_utf8(*text)) return std::nullopt;
  return find_ini_value(without_byte_order_marks(*text), key);
}

SettingsFile read_settings_file() { return read_settings_file(portable_program_folder(), app_support_folder()); }

SettingsFile read_settings_file(const std::optional<std::filesystem::path>& program_folder,
                                const std::optional<std::filesystem::path>& application_folder) {
  std::vector<std::filesystem::path> candidates;
  for (const auto& folder : {program_folder, application_folder}) {
    if (folder) candidates.push_back(*folder / settings_file_name);
  }

  for (const auto& candidate : candidates) {
    const auto text = read_whole_file(candidate);
    // A readable file without UpdateUrl still wins: its path is returned with the default address,
    // and the next folder is not consulted.
    if (text && text::is_valid_utf8(*text)) return {update_url_from(*text), candidate};
  }

  // No copy could be read: write the default text where no file stands yet. A file that
  // exists but could not be read is the user's and stays untouched.
  const std::string text = default_settings_text();
  for (const auto& candidate : candidates) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing also counts as an
    // existing file.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) continue;
    std::filesystem::create_directories(candidate.parent_path(), error);
    // When writing fails, for example in a read-only program folder, the next candidate gets its
    // turn.
    if (write_new_file(candidate, text)) return {std::string(default_update_url), candidate};
  }
  return {std::string(default_update_url), std::nullopt};
}

}  // namespace varqel::program
