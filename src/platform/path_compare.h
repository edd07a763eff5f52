// Comparing paths as written, without asking the file system.
#pragma once

#include <filesystem>

namespace varqel::platform {

// Equal bytes, or the same components: a doubled or trailing separator, or a "." after the
// first component, makes no difference. Nothing is resolved on disk, so links and ".." count
// as written.
bool paths_equal(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace varqel::platform
