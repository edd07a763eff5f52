// plugin:event — the page tells the host which events it listens for.
#include "framework/application.h"

namespace varqel::framework {

namespace {

using enum WindowPermission;

void listen(Application& app, const Arguments& args, const Reply& reply) {
  // The listener is entered before the reply goes out, so it is already registered when the page
  // gets its answer.
  app.listeners().add(args.text("event"), args.integer("handler"));
  reply(InvokeAnswer::json("null"));
}

// The answer to listen is null, not an id, so the page can't learn the `eventId` it passes here
// from that answer.
void unlisten(Application& app, const Arguments& args, const Reply& reply) {
  app.listeners().remove(args.text("event"), args.integer("eventId"));
  reply(InvokeAnswer::json("null"));
}

constexpr PluginCommand commands[] = {
    {"plugin:event|listen", {arg::text("event"), arg::i64("handler")}, Granted, listen},
    {"plugin:event|unlisten", {arg::text("event"), arg::i64("eventId")}, Granted, unlisten},
};

}  // namespace

Plugin event_plugin() { return {commands}; }

}  // namespace varqel::framework
