/*
 * Finds the user's fonts folders and guards access to the files in them. The candidates are plain
 * paths that may be missing, unwritable or two spellings of one directory, so they are probed on
 * each call and no result is remembered. writable_fonts_folder creates and tests directories,
 * whereas user_font_folders just looks. find_user_font builds on the latter and compares resolved
 * paths, so links and ".." are gone before containment is decided.
 */
#include "fonts/user_font_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "documents/file_io.h"
#include "platform/path_compare.h"
#include "text/utf8.h"

namespace varqel::fonts {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> real_path(const fs::path& path, int* error_number = nullptr) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    // Saved at once, before another call can overwrite errno.
    if (error_number) *error_number = errno;
    return std::nullopt;
  }
  return fs::path(resolved);
}

bool is_folder(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool same_folder(const fs::path& a, const fs::path& b) {
  auto real_a = real_path(a);
  auto real_b = real_path(b);
  // If either path cannot be resolved, the two are compared as written.
  if (real_a && real_b) return platform::paths_equal(*real_a, *real_b);
  return platform::paths_equal(a, b);
}

// Tries a real write, because a full disk or a read-only mount can defeat a folder whose
// permissions look fine. The result of close counts too, since some file systems report a failed
// write only there.
bool can_write_in(const fs::path& folder) {
  const fs::path probe = folder / ".write-test";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = ::write(fd, "ok", 2) == 2;
  const bool closed = ::close(fd) == 0;
  ::unlink(probe.c_str());  // a probe left behind is harmless
  return written && closed;
}

// Compares whole components, so "/data/fonts2/a.ttf" is not inside "/data/fonts" although the text
// is a prefix. Both paths must already be resolved: a ".." would be matched literally.
bool lies_inside(const fs::path& inner, const fs::path& folder) {
  auto inner_part = inner.begin();
  for (const fs::path& part : folder) {
    if (part.empty()) continue;  // the trailing "" of a path ending in a separator
    if (inner_part == inner.end() || *inner_part != part) return false;
    ++inner_part;
  }
  return true;
}

}  // namespace

std::string describe_system_error(int error_number) {
  return documents::system_error_text(error_number) + " (os error " + std::to_string(error_number) + ")";
}

std::variant<fs::path, std::string> writable_fonts_folder(const FontFolderCandidates& candidates) {
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    fs::create_directories(candidate, error);
    // A candidate that fails any step is passed over silently, and a directory just created for it
    // stays behind.
    if (error || !is_folder(candidate)) continue;
    if (can_write_in(candidate)) return candidate;
  }
  return std::string("No folder for fonts could be created (next to the program or in the app data folder).");
}

std::vector<fs::path> user_font_folders(const FontFolderCandidates& candidates) {
  std::vector<fs::path> folders;
  for (const fs::path& candidate : candidates) {
    if (!is_folder(candidate)) continue;
    // The first spelling of a folder is kept, which preserves the candidates' order.
    const bool known = std::ranges::any_of(folders, [&](const fs::path& taken) { return same_folder(taken, candidate); });
    if (!known) folders.push_back(candidate);
  }
  return folders;
}

bool is_font_file_name(const fs::path& path) {
  const std::string extension = path.filename().extension().string();
  // The extension includes its dot, hence 4. A file named just ".ttf" has no extension by the
  // rules of std::filesystem and is refused.
  if (extension.size() != 4 || !text::is_valid_utf8(extension)) return false;
  std::string lower = extension.substr(1);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower == "ttf" || lower == "otf";
}

std::variant<std::vector<std::uint8_t>, std::string> read_font_file(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return describe_system_error(errno);
  // Rejects a large file before opening it. A file of exactly kFontFileLimit bytes, 62914560,
  // still passes.
  if (static_cast<std::uint64_t>(info.st_size) > kFontFileLimit) return std::string("the file is too large to be a font");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return describe_system_error(errno);
  // Read to the end rather than trusting the size: the file may grow meanwhile.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  std::optional<std::string> failure;
  while (!failure) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // Interrupted by a signal before any data arrived, so the read is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failure = describe_system_error(errno);
    if (got <= 0) break;
    // Setting failure ends the loop after this chunk is appended, so the buffer overshoots the
    // limit by at most 65536 bytes.
    if (bytes.size() + static_cast<std::size_t>(got) > kFontFileLimit) failure = "the file is too large to be a font";
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (failure) return *failure;
  return bytes;
}

std::variant<fs::path, std::string> find_user_font(const FontFolderCandidates& candidates, const fs::path& path) {
  int error_number = 0;
  auto font = real_path(path, &error_number);
  if (!font) return "Font not found: " + describe_system_error(error_number);
  const std::string outside = "That file is not in the fonts folder.";
  for (const fs::path& folder : user_font_folders(candidates)) {
    auto real_folder = real_path(folder);
    if (!real_folder || !lies_inside(*font, *real_folder)) continue;
    // Checks the resolved name, so a link "a.ttf" to "notes.txt" in the same folder is refused.
    if (!is_font_file_name(*font)) return outside;
    return *font;
  }
  return outside;
}

}  // namespace varqel::fonts
