#include "app/setup.h"

#include "program/error_log.h"
#include "app/mcp_commands.h"
#include "app/window_icon.h"

namespace varqel::app {

AppHandleCell app_handle_cell;

void setup_app(framework::Application& app) {
  app_handle_cell.set(&app);
  // Tool calls reach the editor from here on; the server starts only after this, so no
  // call finds the window missing.
  program_mcp_host().attach_editor([](const nlohmann::json& payload) -> std::optional<std::string> {
    app_handle_cell.get()->emit("main", "mcp-call", payload);
    return std::nullopt;
  });
  if (auto error = program_mcp_host().start_if_enabled()) program::write_error_log("mcp", *error);
  framework::Window* window = app.window("main");
  if (!window) return;
  if (auto error = window->set_icon(window_icon(), window_icon_size, window_icon_size)) {
    program::write_error_log("startup", "Could not set the window icon: " + *error);
  }
}

}  // namespace varqel::app
