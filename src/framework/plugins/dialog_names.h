// The names a save-panel answer stands for once the written file gets its filter's extension.
#pragma once

#include <string>
#include <vector>

#include "framework/backend/toolkit.h"

namespace varqel::framework {

// A name the save panel gives without an extension is written with the extension of its filter
// (book → book.pdf): the page may use that name as the user's pick too. A leading dot starts a
// name, not an extension. Only extensions of letters and digits complete a name.
std::vector<std::string> completed_names(const std::string& path, const std::vector<backend::FileFilter>& filters);

}  // namespace varqel::framework
