/*
 * Works out the program's folders from the /proc/self/exe link and from the environment.
 * read_program_folder and environment_value do the basic reading without allocating, because the
 * fatal signal handler calls them; the functions that return paths build on these two.
 */
#include "program/home_folders.h"

#include <unistd.h>

#include <cstring>

#include "program/folder_names.h"
#include "text/utf8.h"

extern char** environ;

namespace varqel::program {

namespace {

std::optional<std::filesystem::path> variable_as_path(const char* name, bool must_be_text) {
  const char* value = environment_value(name);
  if (value == nullptr || (must_be_text && !text::is_valid_utf8(value))) return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

bool read_program_folder(char* buffer, std::size_t capacity) noexcept {
  if (capacity < 2) return false;
  // readlink adds no terminator, so a byte is kept free. For "/opt/app/varqel" the search below
  // stops with slash at 9, and the terminator at index 8 leaves "/opt/app".
  const ssize_t length = ::readlink("/proc/self/exe", buffer, capacity - 1);
  if (length <= 0) return false;
  std::size_t slash = static_cast<std::size_t>(length);
  while (slash > 0 && buffer[slash - 1] != '/') --slash;
  if (slash == 0) return false;
  // The folder of "/varqel" is "/" itself.
  buffer[slash == 1 ? 1 : slash - 1] = '\0';
  return true;
}

const char* environment_value(const char* name) noexcept {
  const std::size_t length = std::strlen(name);
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // The "=" test keeps "HOME" from matching an entry such as "HOMEPAGE=x".
    if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') return *entry + length + 1;
  }
  return nullptr;
}

std::optional<std::filesystem::path> portable_program_folder() {
  char folder[4096 + 64];
  if (!read_program_folder(folder, sizeof folder)) return std::nullopt;
  return std::filesystem::path(folder);
}

std::optional<std::filesystem::path> app_support_folder() {
  auto home = variable_as_path("HOME", false);
  if (!home) return std::nullopt;
  return *home / library_folder_name / application_support_folder_name / application_folder_name;
}

std::optional<std::filesystem::path> user_config_folder() {
  // Text that is not valid UTF-8 counts as unset, so a malformed value here falls back to HOME.
  // app_support_folder, by contrast, takes HOME's bytes as they are.
  auto configured = variable_as_path("XDG_CONFIG_HOME", true);
  if (configured && !configured->empty()) return configured;
  auto home = variable_as_path("HOME", true);
  if (!home) return std::nullopt;
  return *home / library_folder_name / application_support_folder_name;
}

}  // namespace varqel::program
