// Which file-system paths the page may use with which fs command.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varqel::framework {

// An absolute path with "." and repeated slashes removed; nothing when the path is
// relative, empty, holds a NUL, or has any ".." component (refused before matching, so
// "$TEMP/varqel-a/../../x" can never match a pattern).
std::optional<std::string> normalize_scoped_path(std::string_view path);

// Glob over path components: "*" matches within one component, "**" one or more whole
// components. Both sides must be normalised.
bool path_matches(std::string_view pattern, std::string_view path);

// Where an allowed path lies: a folder the program trusts, opened as it is, and the
// components below it, which must each be opened without following a link, so that a
// link planted inside a scope cannot lead out of it.
struct ScopedPath {
  std::string path;                 // normalised
  std::string trusted_folder;
  std::vector<std::string> below;   // empty: the trusted folder itself
};

class FsScope {
 public:
  // `patterns` maps a command to its patterns, written with "$APPLOCALDATA" and "$TEMP";
  // the two folders replace them here.
  FsScope(const std::map<std::string, std::vector<std::string>>& patterns, const std::filesystem::path& app_local_data,
          const std::filesystem::path& temp);

  // True when `path` is allowed for `command` by its patterns or by a path the user picked.
  bool allows(std::string_view command, std::string_view path) const { return locate(command, path).has_value(); }

  // The allowed path with the folder it must be reached from; nothing when not allowed.
  // The program's own folders take precedence over picked paths.
  std::optional<ScopedPath> locate(std::string_view command, std::string_view path) const;

  // A path picked in the open or save panel: allowed for every fs command from now on; a
  // picked folder also allows everything below it.
  void allow_picked_file(std::string_view path);
  void allow_picked_folder(std::string_view path);

 private:
  struct Pattern {
    std::string text;
    std::string base;  // the folder its variable stands for ("/" without one)
  };
  std::map<std::string, std::vector<Pattern>, std::less<>> patterns_;
  std::set<std::string, std::less<>> picked_files_;
  std::vector<std::string> picked_folders_;
};

}  // namespace varqel::framework
