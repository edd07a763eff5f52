// plugin:window — the page's window: title, close request, destroy.
#include "framework/application.h"
#include "framework/display_text.h"
#include "framework/main_thread.h"
#include "framework/main_window.h"

namespace varqel::framework {

namespace {

using WindowBody = std::function<void(MainWindow&, const Args&)>;

PluginCommand window_command(WindowBody body) {
  return immediate([body = std::move(body)](Application& app, const InvokeRequest& request) {
    refuse_oversized_arguments(request.command, request.body.data.size() + request.body.named_args.size());
    Args args(request.command, request.body);
    std::string label = args.optional_text("label").value_or("main");
    MainWindow* window = app.window(label);
    if (!window) throw CommandError("There is no window " + label + ".");
    body(*window, args);
    return InvokeAnswer::json("null");
  });
}

}  // namespace

Plugin window_plugin() {
  Plugin plugin{"window", {}, {}};
  plugin.commands["set_title"] =
      window_command([](MainWindow& window, const Args& args) { window.set_title(args.text("value")); });
  // The answer goes out before the window goes away.
  plugin.commands["close"] = window_command([](MainWindow& window, const Args&) {
    run_on_main_later([&window] { window.request_close(); });
  });
  plugin.commands["destroy"] = window_command([](MainWindow& window, const Args&) {
    run_on_main_later([&window] { window.destroy(); });
  });
  return plugin;
}

}  // namespace varqel::framework
