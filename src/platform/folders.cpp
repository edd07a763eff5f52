/*
 * Derives both folders from environment variables with fixed fallbacks; the data path is only put
 * together, while the temporary folder is also created and checked on disk.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace varqel::platform {

namespace {

std::filesystem::path env_dir(const char* name) {
  const char* value = std::getenv(name);
  // An empty or relative value counts as unset, so the result does not depend on the working
  // directory.
  if (value && *value == '/') return value;
  return {};
}

}  // namespace

std::filesystem::path app_local_data_dir(std::string_view bundle_identifier) {
  std::filesystem::path data = env_dir("XDG_DATA_HOME");
  if (data.empty()) {
    std::filesystem::path home = env_dir("HOME");
    if (home.empty()) home = "/";
    data = home / ".local" / "share";
  }
  return data / std::string(bundle_identifier);
}

std::variant<std::filesystem::path, FolderError> private_temp_dir() {
  std::filesystem::path base = env_dir("TMPDIR");
  if (base.empty()) base = "/tmp";
  const uid_t uid = getuid();
  std::filesystem::path dir = base / ("varqel-" + std::to_string(uid));
  auto fail = [&](const std::string& why) {
    return FolderError{"The temporary folder " + dir.string() + " cannot be used: " + why};
  };
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
  struct stat info {};
  // lstat describes a link itself, not its target, so a link to a folder fails the next check.
  if (lstat(dir.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return fail("it is not a folder");
  if (info.st_uid != uid) return fail("it belongs to another user");
  // The mask includes the setgid bit, which a new folder can inherit from its parent: 02700 is
  // reset to 0700 too.
  if ((info.st_mode & 07777) != 0700 && chmod(dir.c_str(), 0700) != 0) return fail(std::strerror(errno));
  return dir;
}

}  // namespace varqel::platform
