#include "framework/plugin.h"

namespace varqel::framework {

std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varqel::framework
