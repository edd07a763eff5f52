/*
 * Reads whole files under a size cap and replaces files through a temporary one. A read opens the
 * path once, then measures and reads that same descriptor, so the checks apply to the file
 * actually read. A save writes, syncs, copies the permissions and renames, in that order, then
 * syncs the folder. Failures come back as a sentence naming the file, with the system's error
 * number where there was one.
 */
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

// Puts the system's reason after the quoted path and keeps the number too, so a caller can test
// the cause without reading the sentence.
Failure with_error(std::string_view before, std::string_view path, int error_number) {
  std::string details = ": ";
  details += system_error_text(error_number);
  Failure result = failure(before, path, details);
  result.error_number = error_number;
  return result;
}

// The limit is shown in whole units of 1024 × 1024 bytes: 200 × 1024 × 1024 gives "(over 200 MB)".
// The 24 characters are enough for any 64-bit number, which has at most 20 digits.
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

// A signal can interrupt fsync before it is done, so EINTR means try again and not failure.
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
  // "/home/a.txt" gives "/home"; for "/a.txt" the slash is at 0 and the cut would be empty, so the
  // root is named outright.
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) sync_to_disk(fd.get());
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes: if 4 of 10 are accepted, the next round sends the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void FileDescriptor::close() {
  if (fd_ >= 0) ::close(fd_);
  // With -1 stored, a second close, or the destructor after an explicit close, does nothing; the
  // number may already belong to another file.
  fd_ = -1;
}

std::string system_error_text(int error_number) {
  // Created on the first call and kept for the life of the process, as the locale is needed for
  // each description.
  static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strerror_l(error_number, english);
}

std::variant<FileDescriptor, Failure> open_for_reading(std::string_view path) {
  // Everything is decided on what was opened, never on the path a second time: the path
  // may name another file by then. Without O_NONBLOCK, opening a FIFO would wait for a
  // writer; with it, the FIFO opens at once and is refused as no regular file.
  FileDescriptor fd(::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return with_error("Could not read ", path, errno);
  return fd;
}

std::variant<std::uint64_t, Failure> regular_file_size(int fd, std::string_view path, std::uint64_t limit,
                                                       std::string_view label) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return with_error("Could not read ", path, errno);
  // Must come before the size test, because st_size is meaningful as a content length only for
  // regular files here; folders, FIFOs and devices are refused.
  if (!S_ISREG(info.st_mode)) return failure("", path, " is not a file.");
  // The limit is inclusive: a file of exactly that many bytes passes.
  if (static_cast<std::uint64_t>(info.st_size) > limit) return too_large(path, limit, label);
  return static_cast<std::uint64_t>(info.st_size);
}

std::variant<std::string, Failure> read_open_file_limited(int fd, std::string_view path, std::uint64_t limit,
                                                           std::string_view label) {
  auto size = regular_file_size(fd, path, limit, label);
  if (auto* refused = std::get_if<Failure>(&size)) return std::move(*refused);

  std::string bytes;
  // The measured size only saves reallocations; the loop reads to the end of the file, whatever
  // its length is by then.
  bytes.reserve(static_cast<std::size_t>(std::get<std::uint64_t>(size)));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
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

std::variant<std::string, Failure> read_file_limited(std::string_view path, std::uint64_t limit,
                                                      std::string_view label) {
  auto fd = open_for_reading(path);
  if (auto* failed = std::get_if<Failure>(&fd)) return std::move(*failed);
  // The variant keeps owning the descriptor during the read and closes it on return, on success
  // and failure alike.
  return read_open_file_limited(std::get<FileDescriptor>(fd).get(), path, limit, label);
}

std::optional<Failure> save_file_atomically_in(int folder, std::string_view name, std::string_view path,
                                               std::string_view bytes) {
  const std::string target(name);
  // It sits beside the target so that the rename stays within one file system, where it can
  // replace the target in one step.
  const std::string temporary = target + ".saving";
  ::unlinkat(folder, temporary.c_str(), 0);

  // O_EXCL insists on a new file: if the name exists again after the removal above, even as a
  // symbolic link, the open fails and nothing is written through it. The process's umask narrows
  // 0666.
  FileDescriptor fd(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return with_error("Could not write ", path, errno);
  // The error number is passed by value, so the close and the removal cannot overwrite errno
  // before the sentence is made.
  const auto abandon = [&](std::string_view before, int error_number) {
    fd.close();
    ::unlinkat(folder, temporary.c_str(), 0);
    return with_error(before, path, error_number);
  };
  if (!write_all(fd.get(), bytes)) return abandon("Could not write ", errno);
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an incomplete file.
  if (!sync_to_disk(fd.get())) return abandon("Could not write ", errno);
  fd.close();

  struct stat existing {};
  // For a new target there is nothing to copy, and the temporary file keeps the mode it was
  // created with.
  if (::fstatat(folder, target.c_str(), &existing, 0) == 0) {
    ::fchmodat(folder, temporary.c_str(), existing.st_mode & 07777, 0);
  }

  if (::renameat(folder, temporary.c_str(), folder, target.c_str()) != 0) return abandon("Could not save ", errno);
  // With AT_FDCWD the folder has to be cut from the path; otherwise the descriptor already is the
  // folder to sync.
  if (folder == AT_FDCWD) sync_folder_of(target);
  else sync_to_disk(folder);
  return std::nullopt;
}

std::optional<Failure> save_file_atomically(std::string_view path, std::string_view bytes) {
  return save_file_atomically_in(AT_FDCWD, path, path, bytes);
}

}  // namespace varqel::documents
