/*
 * Writes JSON values as text and lists the core plugins in a fixed order.
 */
#include "framework/plugin.h"

namespace varqel::framework {

std::string json_text(const nlohmann::json& value) {
  // -1 keeps the text on one line; false leaves non-ASCII characters unescaped.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<Plugin> core_plugins() { return {event_plugin(), path_plugin(), window_plugin()}; }

}  // namespace varqel::framework
