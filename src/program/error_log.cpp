/*
 * Appends entries to the error log, trying the program folder first and the folder under HOME
 * second. Both write_error_log overloads lead to write_entry, which formats the entry into one
 * string, passes it to append_to_log and turns the outcome into a path or a sentence.
 * append_to_log and its helpers use fixed buffers and system calls because the fatal signal
 * handler calls it too, so heap allocation and locks must stay out of them.
 */
#include "program/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "program/error_log_entry.h"
#include "program/folder_names.h"
#include "program/home_folders.h"

namespace varqel::program {
namespace error_log_entry {
namespace {

// Files larger than this are deleted before the next entry; a file of exactly 2 MiB stays.
constexpr off_t size_limit = 2 * 1024 * 1024;

// A path assembled segment by segment on a fixed buffer; `fits` turns false when it overflows.
struct PathBuilder {
  char text[path_capacity];
  std::size_t size = 0;
  bool fits = true;

  PathBuilder& add(std::string_view segment) {
    // The ">=" keeps a byte for the terminator: a capacity of 4160 holds at most 4159 characters.
    // A segment that does not fit is left out whole, so the text is a usable path only while fits
    // is true.
    if (size + segment.size() >= path_capacity) {
      fits = false;
      return *this;
    }
    std::memcpy(text + size, segment.data(), segment.size());
    size += segment.size();
    text[size] = '\0';
    return *this;
  }
  PathBuilder& join(std::string_view segment) { return add("/").add(segment); }
};

bool is_directory(const char* path) {
  struct stat status;
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates the folder and its missing parents; answers 0 or the error number.
int create_folders(PathBuilder& folder) {
  // Starting at 1 skips the root slash, which would leave an empty path. For "/a/b/c" the loop
  // creates "/a" and "/a/b", and the call after it the full path. Results are ignored here because
  // existing parents fail too; a parent that is really missing makes the last mkdir fail.
  for (std::size_t i = 1; i < folder.size; ++i) {
    if (folder.text[i] != '/') continue;
    folder.text[i] = '\0';
    ::mkdir(folder.text, 0777);
    folder.text[i] = '/';
  }
  if (::mkdir(folder.text, 0777) == 0) return 0;
  // Saved at once, since the stat in is_directory can overwrite errno. EEXIST also comes back when
  // a plain file has that name, hence the directory test.
  const int error = errno;
  return error == EEXIST && is_directory(folder.text) ? 0 : error;
}

// Appends the entry to vqr_error.log in `folder`; answers 0 or the error number.
int append_in(PathBuilder& folder, std::string_view entry, char (&written_path)[path_capacity]) {
  if (!folder.fits) return ENAMETOOLONG;
  if (const int error = create_folders(folder)) return error;
  folder.join(error_log_file_name);
  if (!folder.fits) return ENAMETOOLONG;

  struct stat status;
  // The size is tested before the new entry is added, so the file may end up over the limit by
  // that entry. A failing stat, as when there is no log yet, just skips the deletion.
  if (::stat(folder.text, &status) == 0 && status.st_size > size_limit) ::unlink(folder.text);

  // O_APPEND moves each write to the current end of the file, whichever thread wrote last.
  const int fd = ::open(folder.text, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  // One write of the whole entry keeps entries from different threads apart.
  std::size_t done = 0;
  int error = 0;
  while (done < entry.size()) {
    // A short write continues with the remaining bytes, and an interrupted one is repeated.
    const ssize_t written = ::write(fd, entry.data() + done, entry.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
  // The extra byte copies the terminator.
  if (error == 0) std::memcpy(written_path, folder.text, folder.size + 1);
  return error;
}

}  // namespace

void append_to_log(const char* program_folder, const char* home, std::string_view entry,
                   AppendOutcome& outcome) noexcept {
  outcome = {};
  if (program_folder != nullptr) {
    PathBuilder folder;
    folder.add(program_folder);
    // The reason for a failure here is dropped; error_number only ever describes the HOME folder.
    if (append_in(folder, entry, outcome.path) == 0) {
      outcome.written = true;
      return;
    }
  }
  if (home == nullptr) return;
  // Stays false after a success in the program folder, so callers must look at written first.
  outcome.had_folder = true;
  PathBuilder folder;
  folder.add(home).join(library_folder_name).join(logs_folder_name).join(application_folder_name);
  outcome.error_number = append_in(folder, entry, outcome.path);
  outcome.written = outcome.error_number == 0;
}

std::int64_t now_unix_seconds() noexcept {
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec < 0) return 0;
  return now.tv_sec;
}

}  // namespace error_log_entry

namespace {

ErrorLogWrite write_entry(const char* program_folder, const char* home, std::int64_t unix_seconds,
                          std::string_view source, std::string_view message) {
  std::string entry;
  // A starting size, not a limit: the extra eighth leaves room for the indent after line breaks. A
  // message of 800 bytes reserves 964 plus the source's length.
  entry.reserve(64 + source.size() + message.size() + message.size() / 8);
  error_log_entry::append_entry(entry, unix_seconds, source, message);

  error_log_entry::AppendOutcome outcome;
  error_log_entry::append_to_log(program_folder, home, entry, outcome);
  if (outcome.written) return {outcome.path, {}};
  if (!outcome.had_folder) return {{}, "No folder available for the error log"};
  char reason[256];
  // Relies on the GNU strerror_r, which returns the text and may leave the buffer unused; the
  // POSIX form returns an int and would not compile here.
  return {{}, "Could not write " + std::string(error_log_file_name) + ": " +
                  ::strerror_r(outcome.error_number, reason, sizeof reason)};
}

}  // namespace

ErrorLogWrite write_error_log(std::string_view source, std::string_view message) {
  char program_folder[error_log_entry::path_capacity];
  const bool has_program_folder = read_program_folder(program_folder, sizeof program_folder);
  return write_entry(has_program_folder ? program_folder : nullptr, environment_value("HOME"),
                     error_log_entry::now_unix_seconds(), source, message);
}

ErrorLogWrite write_error_log(const ErrorLogPlaces& places, std::int64_t unix_seconds,
                              std::string_view source, std::string_view message) {
  return write_entry(places.program_folder ? places.program_folder->c_str() : nullptr,
                     places.home ? places.home->c_str() : nullptr, unix_seconds, source, message);
}

}  // namespace varqel::program
