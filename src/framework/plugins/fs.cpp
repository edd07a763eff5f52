// plugin:fs — file access for the page, each path checked against the capability's scopes
// and the paths picked in the panels, then reached without following a link out of them.
#include "framework/application.h"
#include "framework/scoped_files.h"

namespace varqel::framework {

namespace {

// Where the path of argument `key` lies in the scope of the call's command.
ScopedPath scoped_path(Application& app, const InvokeRequest& request, const Args& args, std::string_view key) {
  std::string path = args.text(key);
  auto scoped = app.fs_scope().locate(request.command, path);
  if (!scoped) throw CommandError("The path " + path + " is outside the folders this program may use.");
  return std::move(*scoped);
}

using FsBody = std::function<InvokeAnswer(Application&, const InvokeRequest&, const Args&)>;

PluginCommand fs_command(FsBody body, std::vector<std::string> byte_keys = {}) {
  return immediate([body = std::move(body), byte_keys = std::move(byte_keys)](Application& app,
                                                                             const InvokeRequest& request) {
    return body(app, request, Args(request.command, request.body, byte_keys));
  });
}

const InvokeAnswer done = InvokeAnswer::json("null");

}  // namespace

Plugin fs_plugin() {
  Plugin plugin{"fs", {}, {}};
  plugin.commands["exists"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    return InvokeAnswer::json(scoped_exists(scoped_path(app, request, args, "path")) ? "true" : "false");
  });
  plugin.commands["mkdir"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    scoped_mkdir(scoped_path(app, request, args, "path"), args.flag("recursive", false));
    return done;
  });
  plugin.commands["read_text_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    return InvokeAnswer::json(json_text(scoped_read(scoped_path(app, request, args, "path"))));
  });
  plugin.commands["write_text_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    scoped_write(scoped_path(app, request, args, "path"), args.text("contents"));
    return done;
  });
  plugin.commands["read_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    return InvokeAnswer::bytes(scoped_read(scoped_path(app, request, args, "path")));
  });
  plugin.commands["write_file"] = fs_command(
      [](Application& app, const InvokeRequest& request, const Args& args) {
        scoped_write(scoped_path(app, request, args, "path"), args.bytes("data"));
        return done;
      },
      {"data"});
  plugin.commands["copy_file"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    const ScopedPath from = scoped_path(app, request, args, "fromPath");
    const ScopedPath to = scoped_path(app, request, args, "toPath");
    scoped_write(to, scoped_read(from));
    return done;
  });
  plugin.commands["remove"] = fs_command([](Application& app, const InvokeRequest& request, const Args& args) {
    scoped_remove(scoped_path(app, request, args, "path"), args.flag("recursive", false));
    return done;
  });
  return plugin;
}

}  // namespace varqel::framework
