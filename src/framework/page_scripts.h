// The script injected at document start into our own pages: the bridge with the invoke key,
// followed by the plugins' scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varqel::framework {

std::string render_page_script(std::string_view invoke_key, const std::vector<std::string>& plugin_scripts);

}  // namespace varqel::framework
