#include "app/setup.h"

#include "app/error_log.h"
#include "app/window_icon.h"
#include "framework/main_window.h"

namespace varqel::app {

AppHandleCell app_handle_cell;

void setup_app(framework::Application& app) {
  app_handle_cell.set(&app);
  // The automation server is started here, after the handle is stored, once it is part of
  // the program; until then nothing is started and nothing is logged.
  framework::MainWindow* window = app.window("main");
  if (!window) return;
  if (auto error = window->set_icon(window_icon(), window_icon_size, window_icon_size)) {
    write_error_log("startup", "Could not set the window icon: " + *error);
  }
}

}  // namespace varqel::app
