/*
 * Wraps the bridge and the plugins' scripts in one function called with the key, so they share
 * invokeKey as a parameter, not a global.
 */
#include "framework/page_scripts.h"

#include <nlohmann/json.hpp>

#include "framework/config_data.h"

namespace varqel::framework {

std::string render_page_script(std::string_view invoke_key, const std::vector<std::string>& plugin_scripts) {
  std::string script = "(function (invokeKey) {\n";
  script += config_data::bridge_script;
  // The newline keeps a script ending in a line comment from swallowing what follows.
  for (const auto& extra : plugin_scripts) script += extra + "\n";
  script += "})(" + nlohmann::json(std::string(invoke_key)).dump() + ");\n";
  return script;
}

}  // namespace varqel::framework
