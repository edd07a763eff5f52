// The texts of config/*.json and of the page script, as compiled into the executable.
#pragma once

#include <string_view>

namespace varqel::framework::config_data {

extern const std::string_view app;
extern const std::string_view window;
extern const std::string_view csp;
extern const std::string_view capability;
extern const std::string_view bridge_script;

}  // namespace varqel::framework::config_data
