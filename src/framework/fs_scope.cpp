/*
 * Decides whether a command may use a path, and from which folder that path must be reached. The
 * constructor turns the configured patterns into absolute ones, each with the base folder it hangs
 * from. locate normalises the asked path, tries the command's own patterns, then the picked files,
 * then the picked folders, and answers with the first that fits. Paths picked later widen what it
 * accepts, whatever the command.
 */
#include "framework/fs_scope.h"

#include <fnmatch.h>

namespace varqel::framework {

namespace {

// Empty pieces are dropped, so "/a//b/" gives a and b, and "/" gives none.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool match_from(const std::vector<std::string_view>& pattern, std::size_t p, const std::vector<std::string_view>& path,
                std::size_t q) {
  if (p == pattern.size()) return q == path.size();
  if (pattern[p] == "**") {
    for (std::size_t next = q + 1; next <= path.size(); ++next) {
      if (match_from(pattern, p + 1, path, next)) return true;
    }
    return false;
  }
  if (q == path.size()) return false;
  // fnmatch needs NUL-terminated strings, and these views can end in the middle of a longer text,
  // hence the copies.
  std::string component_pattern(pattern[p]);
  std::string component(path[q]);
  return fnmatch(component_pattern.c_str(), component.c_str(), 0) == 0 && match_from(pattern, p + 1, path, q + 1);
}

// The pattern with its folder variable replaced; nothing when that folder is unknown.
std::optional<std::string> replace_base(std::string pattern, std::string_view variable, const std::string& folder) {
  if (pattern.compare(0, variable.size(), variable) != 0) return pattern;
  if (folder.empty()) return std::nullopt;
  return pattern.replace(0, variable.size(), folder);
}

}  // namespace

std::optional<std::string> normalize_scoped_path(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  for (std::string_view part : components(path)) {
    if (part == "..") return std::nullopt;
    if (part == ".") continue;
    out += '/';
    out += part;
  }
  return out.empty() ? std::string("/") : out;
}

bool path_matches(std::string_view pattern, std::string_view path) {
  return match_from(components(pattern), 0, components(path), 0);
}

FsScope::FsScope(const std::map<std::string, std::vector<std::string>>& patterns,
                 const std::filesystem::path& app_local_data, const std::filesystem::path& temp) {
  // A folder that cannot be normalised becomes empty, and replace_base then drops the patterns
  // that start with its variable.
  const std::string data = normalize_scoped_path(app_local_data.string()).value_or("");
  const std::string temporary = normalize_scoped_path(temp.string()).value_or("");
  for (const auto& [command, list] : patterns) {
    auto& resolved = patterns_[command];
    for (const auto& pattern : list) {
      std::string base = pattern.starts_with("$APPLOCALDATA") ? data : pattern.starts_with("$TEMP") ? temporary : "/";
      auto full = replace_base(pattern, "$APPLOCALDATA", data);
      if (full) full = replace_base(*full, "$TEMP", temporary);
      if (full && full->starts_with('/')) resolved.push_back({std::move(*full), std::move(base)});
    }
  }
}

namespace {

// The components of `path` below `folder`; `path` lies inside it or is it.
ScopedPath below_folder(const std::string& path, const std::string& folder) {
  ScopedPath scoped{path, folder, {}};
  const std::string_view rest = std::string_view(path).substr(folder == "/" ? 0 : folder.size());
  for (std::string_view part : components(rest)) scoped.below.emplace_back(part);
  return scoped;
}

bool inside(const std::string& path, const std::string& folder) {
  // The slash after the folder's name matters: "/tmp/ab" begins with "/tmp/a" without lying inside
  // it. The folder itself does not count as inside.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path[folder.size()] == '/' || folder == "/");
}

}  // namespace

std::optional<ScopedPath> FsScope::locate(std::string_view command, std::string_view path) const {
  auto normalized = normalize_scoped_path(path);
  if (!normalized) return std::nullopt;
  if (auto it = patterns_.find(command); it != patterns_.end()) {
    for (const Pattern& pattern : it->second) {
      if (!path_matches(pattern.text, *normalized)) continue;
      if (*normalized == pattern.base || inside(*normalized, pattern.base)) {
        return below_folder(*normalized, pattern.base);
      }
    }
  }
  if (*normalized != "/" && picked_files_.contains(*normalized)) {
    // The user chose this very file through the panel, folders and all: only the file
    // itself is opened without following a link.
    const std::size_t slash = normalized->rfind('/');
    // So "/d/f.txt" gets "/d" as its folder with f.txt below it, and "/f.txt" gets "/".
    return ScopedPath{*normalized, slash == 0 ? "/" : normalized->substr(0, slash),
                      {normalized->substr(slash + 1)}};
  }
  for (const auto& folder : picked_folders_) {
    if (inside(*normalized, folder)) return below_folder(*normalized, folder);
  }
  return std::nullopt;
}

void FsScope::allow_picked_file(std::string_view path) {
  if (auto normalized = normalize_scoped_path(path)) picked_files_.insert(*normalized);
}

void FsScope::allow_picked_folder(std::string_view path) {
  if (auto normalized = normalize_scoped_path(path)) {
    // Entered as a file too because inside leaves out the folder itself, which the pick would
    // otherwise not cover.
    picked_files_.insert(*normalized);
    picked_folders_.push_back(*normalized);
  }
}

}  // namespace varqel::framework
