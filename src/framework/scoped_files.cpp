/*
 * Carries out the page's file operations on a ScopedPath by walking from its trusted folder down
 * `below`, each folder opened relative to the descriptor of the one before. Most operations share
 * open_parent for this and then act on the last component by name inside the opened folder;
 * scoped_exists walks by itself, because a missing folder is an answer there and not an error. An
 * empty `below` means the trusted folder's path itself and is handled before the last component is
 * used.
 */
#include "framework/scoped_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <variant>

#include "documents/file_io.h"
#include "documents/path_checks.h"
#include "framework/arguments.h"

namespace varqel::framework {

namespace {

using documents::FileDescriptor;

[[noreturn]] void fail(std::string_view doing, const ScopedPath& path, int error) {
  throw CommandError(std::string(doing) + " " + path.path + ": " + documents::system_error_text(error));
}

[[noreturn]] void leads_out(const ScopedPath& path) {
  throw CommandError("The path " + path.path + " leads out of the folders this program may use through a link.");
}

// Looks at the entry itself, not at its target. A failed lookup counts as no link. The call may
// overwrite errno, so a caller that still needs the error has to take it first.
bool is_link(int folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// A failed open of `name` inside `folder`: a link in its place is refused as leading out.
[[noreturn]] void open_failed(int folder, const std::string& name, const ScopedPath& path, std::string_view doing,
                              int error) {
  // Opening a link with O_NOFOLLOW fails with ELOOP, or with ENOTDIR when O_DIRECTORY is set too.
  // A plain file in a folder's place also gives ENOTDIR, so is_link has to tell the two apart.
  if ((error == ELOOP || error == ENOTDIR) && is_link(folder, name)) leads_out(path);
  fail(doing, path, error);
}

// The folder that holds the path's last component: the trusted folder, then each folder
// below it opened without following a link. With `create`, missing folders are made.
FileDescriptor open_parent(const ScopedPath& path, std::string_view doing, bool create = false) {
  FileDescriptor folder(::open(path.trusted_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) fail(doing, path, errno);
  // The last component is left to the caller: for `a`, `b`, `c.txt` the loop opens `a` and `b`,
  // and for a single component it opens nothing.
  for (std::size_t i = 0; i + 1 < path.below.size(); ++i) {
    const std::string& name = path.below[i];
    // EEXIST is accepted, since the openat below finds out whether the entry is a real folder.
    if (create && ::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) fail(doing, path, errno);
    FileDescriptor next(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) open_failed(folder.get(), name, path, doing, errno);
    folder = std::move(next);
  }
  return folder;
}

// The path's file opened for reading without following a link and without waiting (a FIFO
// opens at once and is then refused as no regular file).
FileDescriptor open_for_reading(const ScopedPath& path) {
  constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (path.below.empty()) {
    FileDescriptor file(::open(path.trusted_folder.c_str(), flags));
    if (!file.valid()) fail("Could not read", path, errno);
    return file;
  }
  const FileDescriptor folder = open_parent(path, "Could not read");
  FileDescriptor file(::openat(folder.get(), path.below.back().c_str(), flags));
  if (!file.valid()) open_failed(folder.get(), path.below.back(), path, "Could not read", errno);
  return file;
}

bool remove_tree(int parent, const std::string& name);

// Removes every entry of the open folder; links are removed, never followed.
bool empty_folder(int folder) {
  // closedir closes the descriptor given to fdopendir, so the listing gets a duplicate and
  // `folder` stays open for the calls below and for its owner.
  const int listing = ::dup(folder);
  if (listing < 0) return false;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return false;
  }
  bool removed = true;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // An entry that can't be looked up is skipped; if it is still there, removing the folder
    // afterwards fails as not empty.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    removed = S_ISDIR(info.st_mode) ? remove_tree(folder, name) : ::unlinkat(folder, name.c_str(), 0) == 0;
    if (!removed) break;
  }
  // closedir may change errno, which scoped_remove turns into its message.
  const int error = errno;
  ::closedir(entries);
  errno = error;
  return removed;
}

// Works depth first: empty_folder calls back here for each subfolder, as AT_REMOVEDIR needs an
// empty folder. A failure stops the whole removal, and what was removed up to then stays removed.
bool remove_tree(int parent, const std::string& name) {
  FileDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid() || !empty_folder(folder.get())) return false;
  folder.close();
  return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

// Below the trusted folder, a link as the last component counts as existing even if its target is
// gone; a link in place of a folder on the way throws.
bool scoped_exists(const ScopedPath& path) {
  if (path.below.empty()) return ::access(path.trusted_folder.c_str(), F_OK) == 0;
  FileDescriptor folder(::open(path.trusted_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return false;
  for (std::size_t i = 0; i + 1 < path.below.size(); ++i) {
    const std::string& name = path.below[i];
    FileDescriptor next(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      if ((errno == ELOOP || errno == ENOTDIR) && is_link(folder.get(), name)) leads_out(path);
      return false;
    }
    folder = std::move(next);
  }
  struct stat info {};
  return ::fstatat(folder.get(), path.below.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void scoped_mkdir(const ScopedPath& path, bool recursive) {
  constexpr std::string_view doing = "Could not create the folder";
  if (path.below.empty()) {
    std::error_code error;
    // Both calls accept a folder that is already there, whatever `recursive` says.
    if (recursive) std::filesystem::create_directories(path.trusted_folder, error);
    else std::filesystem::create_directory(path.trusted_folder, error);
    if (error) fail(doing, path, error.value());
    return;
  }
  const FileDescriptor folder = open_parent(path, doing, recursive);
  const std::string& name = path.below.back();
  if (::mkdirat(folder.get(), name.c_str(), 0777) == 0) return;
  // Kept before fstatat can overwrite errno. An existing folder is a success only with
  // `recursive`, a link in its place is refused, and a plain file there fails with EEXIST.
  const int error = errno;
  struct stat info {};
  const bool folder_there = ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (error == EEXIST && folder_there && S_ISLNK(info.st_mode)) leads_out(path);
  if (error == EEXIST && recursive && folder_there && S_ISDIR(info.st_mode)) return;
  fail(doing, path, error);
}

std::string scoped_read(const ScopedPath& path) {
  const FileDescriptor file = open_for_reading(path);
  auto content = documents::read_open_file_limited(file.get(), path.path, kPageReadLimit, "a file");
  if (auto* failed = std::get_if<documents::Failure>(&content)) throw CommandError(failed->sentence);
  return std::move(std::get<std::string>(content));
}

void scoped_write(const ScopedPath& path, std::string_view content) {
  constexpr std::string_view doing = "Could not write";
  if (path.below.empty()) throw CommandError(documents::in_quotes(path.path) + " is not a file.");
  const FileDescriptor folder = open_parent(path, doing);
  const std::string& name = path.below.back();
  struct stat info {};
  // A missing target is no error, since a new file may be written. Missing parent folders are one,
  // because open_parent isn't asked to create them.
  if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) leads_out(path);
    if (!S_ISREG(info.st_mode)) throw CommandError(documents::in_quotes(path.path) + " is not a file.");
  }
  if (auto failed = documents::save_file_atomically_in(folder.get(), name, path.path, content)) {
    throw CommandError(failed->sentence);
  }
}

void scoped_remove(const ScopedPath& path, bool recursive) {
  constexpr std::string_view doing = "Could not remove";
  // The page can't remove the trusted folder itself, only what lies below it.
  if (path.below.empty()) fail(doing, path, EPERM);
  const FileDescriptor folder = open_parent(path, doing);
  const std::string& name = path.below.back();
  struct stat info {};
  if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) fail(doing, path, errno);
  bool removed;
  // This covers links as well: the link goes, its target stays.
  if (!S_ISDIR(info.st_mode)) removed = ::unlinkat(folder.get(), name.c_str(), 0) == 0;
  else if (recursive) removed = remove_tree(folder.get(), name);
  else removed = ::unlinkat(folder.get(), name.c_str(), AT_REMOVEDIR) == 0;
  if (!removed) fail(doing, path, errno);
}

}  // namespace varqel::framework
