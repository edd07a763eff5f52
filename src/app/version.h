// The program's version, as shown in the error log, the update check and the About box.
#pragma once

#include <string_view>

namespace varqel {

inline constexpr std::string_view program_version = "4.0.12";

}  // namespace varqel
