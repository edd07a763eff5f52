#include "documents/file_io.h"

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "documents/path_checks.h"

namespace varqel::documents {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

Failure failure(std::string_view before, std::string_view path, std::string_view after) {
  std::string sentence(before);
  sentence += in_quotes(path);
  sentence += after;
  return Failure{std::move(sentence)};
}

Failure with_error(std::string_view before, std::string_view path, int error_number) {
  std::string details = ": ";
  details += system_error_text(error_number);
  Failure result = failure(before, path, details);
  result.error_number = error_number;
  return result;
}

Failure too_large(std::string_view path, std::uint64_t limit, std::string_view label) {
  char number[24];
  const auto written = std::to_chars(number, number + sizeof number, limit / kMiB);
  std::string after = " is too large to open as ";
  after += label;
  after += " (over ";
  after.append(number, written.ptr);
  after += " MB).";
  return failure("", path, after);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool sync_to_disk(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Makes the rename itself durable. The new file is already in place, so a folder that
// cannot be synced (some file systems refuse) does not make the save fail.
void sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) sync_to_disk(fd.get());
}

}  // namespace

std::string system_error_text(int error_number) {
  static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strerror_l(error_number, english);
}

std::variant<std::string, Failure> read_file_limited(std::string_view path, std::uint64_t limit,
                                                      std::string_view label) {
  const std::string target(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return with_error("Could not read ", path, errno);
  if (!S_ISREG(info.st_mode)) return failure("", path, " is not a file.");
  if (static_cast<std::uint64_t>(info.st_size) > limit) return too_large(path, limit, label);

  FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return with_error("Could not read ", path, errno);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return with_error("Could not read ", path, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may have grown since it was measured: the cap still holds.
    if (bytes.size() > limit) return too_large(path, limit, label);
  }
  return bytes;
}

std::optional<Failure> save_file_atomically(std::string_view path, std::string_view bytes) {
  const std::string target(path);
  const std::string temporary = target + ".saving";
  ::unlink(temporary.c_str());

  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return with_error("Could not write ", path, errno);
  const auto abandon = [&](std::string_view before, int error_number) {
    fd.close();
    ::unlink(temporary.c_str());
    return with_error(before, path, error_number);
  };
  if (!write_all(fd.get(), bytes)) return abandon("Could not write ", errno);
  if (!sync_to_disk(fd.get())) return abandon("Could not write ", errno);
  fd.close();

  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) ::chmod(temporary.c_str(), existing.st_mode & 07777);

  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon("Could not save ", errno);
  sync_folder_of(target);
  return std::nullopt;
}

}  // namespace varqel::documents
