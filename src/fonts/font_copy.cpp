#include "fonts/font_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "fonts/user_font_files.h"
#include "text/utf8.h"

namespace varqel::fonts {
namespace {

namespace fs = std::filesystem;

const std::string kNoFreeName = "no free name is left for it in the fonts folder";

// The name itself for 1, else "{stem} ({number}).{ext}".
std::string numbered_name(const std::string& name, int number) {
  if (number == 1) return name;
  const fs::path as_path(name);
  std::string numbered = as_path.stem().string() + " (" + std::to_string(number) + ")";
  return numbered + as_path.extension().string();
}

bool exists_at(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The first number from `from` whose name is free (1 being the name itself), or nothing.
std::optional<int> first_free_number(const fs::path& folder, const std::string& name, int from) {
  for (int number = from; number <= kLastCopyNumber; ++number) {
    if (!exists_at(folder / numbered_name(name, number))) return number;
  }
  return std::nullopt;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// A hidden name without a font extension, so no listing ever shows a partial copy.
std::pair<int, fs::path> create_temporary(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  while (true) {
    const fs::path path = folder / (".adding-font-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return {fd, path};
  }
}

// Gives the file the target name unless something is there already (EEXIST).
int place_without_replacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // File systems without the no-replace rename still refuse to link over a file.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::variant<fs::path, std::string> copy_font_into(const fs::path& folder, const std::string& name,
                                                   std::span<const std::uint8_t> bytes) {
  std::optional<int> number = first_free_number(folder, name, 1);
  if (!number) return kNoFreeName;
  fs::path target = folder / numbered_name(name, *number);
  const auto failed = [&](int error_number) {
    return "could not copy it to " + text::replace_malformed_utf8(target.string()) + ": " +
           describe_system_error(error_number);
  };

  auto [fd, temporary] = create_temporary(folder);
  if (fd < 0) return failed(errno);
  int error_number = 0;
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) error_number = errno;
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  while (error_number == 0) {
    error_number = place_without_replacing(temporary, target);
    if (error_number == 0) return target;
    if (error_number != EEXIST) break;
    // Taken since we looked: the next free name.
    number = first_free_number(folder, name, *number + 1);
    if (!number) {
      ::unlink(temporary.c_str());
      return kNoFreeName;
    }
    target = folder / numbered_name(name, *number);
    error_number = 0;
  }
  ::unlink(temporary.c_str());
  return failed(error_number);
}

}  // namespace varqel::fonts
