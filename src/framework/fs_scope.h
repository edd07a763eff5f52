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

class FsScope {
 public:
  // `patterns` maps a command to its patterns, written with "$APPLOCALDATA" and "$TEMP";
  // the two folders replace them here.
  FsScope(const std::map<std::string, std::vector<std::string>>& patterns, const std::filesystem::path& app_local_data,
          const std::filesystem::path& temp);

  // True when `path` is allowed for `command` by its patterns or by a path the user picked.
  bool allows(std::string_view command, std::string_view path) const;

  // A path picked in the open or save panel: allowed for every fs command from now on; a
  // picked folder also allows everything below it.
  void allow_picked_file(std::string_view path);
  void allow_picked_folder(std::string_view path);

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> patterns_;
  std::set<std::string, std::less<>> picked_files_;
  std::vector<std::string> picked_folders_;
};

}  // namespace varqel::framework
