#include "framework/plugins/dialog_names.h"

#include <algorithm>
#include <string_view>

namespace varqel::framework {

namespace {

// Letters and digits alone: anything else (a slash, a dot) could make the completed name point
// into another folder.
bool plain_extension(std::string_view extension) {
  return !extension.empty() && std::all_of(extension.begin(), extension.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

std::vector<std::string> completed_names(const std::string& path, const std::vector<backend::FileFilter>& filters) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (name.empty() || (dot != std::string_view::npos && dot > 0 && dot + 1 < name.size())) return {};
  std::vector<std::string> completed;
  for (const auto& filter : filters) {
    for (const auto& extension : filter.extensions) {
      if (plain_extension(extension)) completed.push_back(path + "." + extension);
    }
  }
  return completed;
}

}  // namespace varqel::framework
