/*
 * Chooses the folder for the word lists, trying the program's folder first and the application
 * folder second. A candidate is tested by really writing a file in it, but a program folder that
 * already holds an Urdu list is taken without that test. Nothing is remembered between calls.
 */
#include "userwords/word_lists_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "program/home_folders.h"
#include "userwords/word_categories.h"

namespace varqel::userwords {
namespace {

bool holds_urdu_list(const std::filesystem::path& folder) {
  for (const WordCategory& category : word_categories) {
    // An english.txt alone does not mark the folder as in use.
    if (!category.urdu) continue;
    struct stat info {};
    if (::stat((folder / category.file).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
  }
  return false;
}

}  // namespace

bool folder_is_writable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return false;
  const std::filesystem::path probe = folder / ".write-test";
  // With O_NOFOLLOW a symbolic link under this name fails the test instead of having its target
  // emptied.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  // On a full disk a file may be created and still not take data, and some write errors show only
  // at close, so both results count.
  const bool written = ::write(fd, "ok", 2) == 2;
  const bool closed = ::close(fd) == 0;
  ::unlink(probe.c_str());
  return written && closed;
}

std::variant<std::filesystem::path, std::string> word_lists_folder() {
  // Linux has no application bundle: the program folder always comes first.
  if (const std::optional<std::filesystem::path> beside_program = program::portable_program_folder()) {
    if (holds_urdu_list(*beside_program) || folder_is_writable(*beside_program)) return *beside_program;
  }
  if (const std::optional<std::filesystem::path> application = program::app_support_folder()) {
    if (folder_is_writable(*application)) return *application;
  }
  return std::string(no_folder_sentence);
}

}  // namespace varqel::userwords
