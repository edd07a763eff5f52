#include "framework/plugin.h"

namespace varqel::framework {

PluginCommand immediate(std::function<InvokeAnswer(Application&, const InvokeRequest&)> body) {
  return [body = std::move(body)](Application& app, InvokeRequest&& request) {
    InvokeAnswer answer;
    try {
      answer = body(app, request);
    } catch (const CommandError& error) {
      answer = InvokeAnswer::error(error.what());
    }
    request.reply(std::move(answer));
  };
}

std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varqel::framework
