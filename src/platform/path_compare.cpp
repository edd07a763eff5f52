/*
 * Compares the raw bytes first and splits the paths into components only when those differ.
 */
#include "platform/path_compare.h"

#include <string_view>
#include <vector>

namespace varqel::platform {
namespace {

// The root ("/" when absolute) followed by the named components.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  if (!path.empty() && path.front() == '/') parts.push_back("/");
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view part = path.substr(at, end - at);
    // "/a//b/./" gives "/", "a", "b". A "." survives only as the very first part, so "./a" and "a"
    // are different.
    if (!part.empty() && !(part == "." && !parts.empty())) parts.push_back(part);
    at = end + 1;
  }
  return parts;
}

}  // namespace

bool paths_equal(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.native() == b.native()) return true;
  return components(a.native()) == components(b.native());
}

}  // namespace varqel::platform
