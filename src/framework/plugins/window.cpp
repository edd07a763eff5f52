// plugin:window — the page's window: title, close request, destroy.
#include "framework/application.h"
#include "framework/display_text.h"
#include "framework/main_thread.h"

namespace varqel::framework {

namespace {

using enum WindowPermission;

// A call without a label means the window `main`. An unknown label throws, so the handlers below
// get an existing window or stop before they reply.
Window& window_of(Application& app, const Arguments& args) {
  const std::string label = args.optional_text("label").value_or("main");
  Window* window = app.window(label);
  if (!window) throw CommandError("There is no window " + label + ".");
  return *window;
}

void set_title(Application& app, const Arguments& args, const Reply& reply) {
  window_of(app, args).set_title(args.text("value"));
  reply(InvokeAnswer::json("null"));
}

// The answer goes out before the window goes away.
void close(Application& app, const Arguments& args, const Reply& reply) {
  Window& window = window_of(app, args);
  // window_of has run by now, so an unknown label fails the call at once; only the close request
  // itself waits.
  run_on_main_later([&window] { window.request_close(); });
  reply(InvokeAnswer::json("null"));
}

// Defers its work as close does, so that the answer goes first, but calls destroy in place of
// request_close, the call that lets a listening page decide.
void destroy(Application& app, const Arguments& args, const Reply& reply) {
  Window& window = window_of(app, args);
  run_on_main_later([&window] { window.destroy(); });
  reply(InvokeAnswer::json("null"));
}

constexpr PluginCommand commands[] = {
    {"plugin:window|set_title", {arg::optional_text("label"), arg::text("value")}, Granted, set_title},
    {"plugin:window|close", {arg::optional_text("label")}, Granted, close},
    {"plugin:window|destroy", {arg::optional_text("label")}, Granted, destroy},
};

}  // namespace

Plugin window_plugin() { return {commands, {}, kMaxShownArgumentBytes}; }

}  // namespace varqel::framework
