// plugin:event — the page tells the host which events it listens for.
#include "framework/application.h"

namespace varqel::framework {

namespace {

long long listener_id(const Args& args, std::string_view key) {
  const auto& id = args.value(key);
  if (!id.is_number_integer()) args.fail(key, "invalid type: " + std::string(id.type_name()) + ", expected an integer");
  return id.get<long long>();
}

}  // namespace

Plugin event_plugin() {
  Plugin plugin{"event", {}, {}};
  plugin.commands["listen"] = immediate([](Application& app, const InvokeRequest& request) {
    Args args(request.command, request.body);
    app.listeners().add(args.text("event"), listener_id(args, "handler"));
    return InvokeAnswer::json("null");
  });
  plugin.commands["unlisten"] = immediate([](Application& app, const InvokeRequest& request) {
    Args args(request.command, request.body);
    app.listeners().remove(args.text("event"), listener_id(args, "eventId"));
    return InvokeAnswer::json("null");
  });
  return plugin;
}

}  // namespace varqel::framework
