// plugin:fs — file access for the page, each path checked against the capability's scopes
// and the paths picked in the panels, then reached without following a link out of them.
#include "framework/application.h"
#include "framework/scoped_files.h"

namespace varqel::framework {

namespace {

using enum WindowPermission;

// Where the path of argument `key` lies in the scope of the call's command.
ScopedPath scoped_path(Application& app, const Arguments& args, std::string_view key) {
  const std::string& path = args.text(key);
  auto scoped = app.fs_scope().locate(args.command(), path);
  // Throwing here ends the command before a file is touched, since each handler below gets its
  // ScopedPath before it calls a scoped_ function.
  if (!scoped) throw CommandError("The path " + path + " is outside the folders this program may use.");
  return std::move(*scoped);
}

void done(const Reply& reply) { reply(InvokeAnswer::json("null")); }

// A missing file is an answer of false, while a path outside the scope, or one that passes through
// a link, fails the call.
void exists(Application& app, const Arguments& args, const Reply& reply) {
  reply(InvokeAnswer::json(scoped_exists(scoped_path(app, args, "path")) ? "true" : "false"));
}

void mkdir(Application& app, const Arguments& args, const Reply& reply) {
  scoped_mkdir(scoped_path(app, args, "path"), args.flag("recursive", false));
  done(reply);
}

// The content goes out as a JSON string here; read_file sends the raw bytes.
void read_text_file(Application& app, const Arguments& args, const Reply& reply) {
  reply(InvokeAnswer::json(json_text(scoped_read(scoped_path(app, args, "path")))));
}

void write_text_file(Application& app, const Arguments& args, const Reply& reply) {
  scoped_write(scoped_path(app, args, "path"), args.text("contents"));
  done(reply);
}

void read_file(Application& app, const Arguments& args, const Reply& reply) {
  reply(InvokeAnswer::bytes(scoped_read(scoped_path(app, args, "path"))));
}

void write_file(Application& app, const Arguments& args, const Reply& reply) {
  const ScopedPath path = scoped_path(app, args, "path");
  const std::vector<std::uint8_t>& data = args.bytes("data");
  // The cast only views the payload as characters. The size goes along, so zero bytes in the
  // content don't cut it short.
  scoped_write(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  done(reply);
}

// Both paths are located before the source is read, so a target outside the scope fails the call
// with nothing opened. The whole content passes through memory, which holds a copy to the read
// limit of scoped_read.
void copy_file(Application& app, const Arguments& args, const Reply& reply) {
  const ScopedPath from = scoped_path(app, args, "fromPath");
  const ScopedPath to = scoped_path(app, args, "toPath");
  scoped_write(to, scoped_read(from));
  done(reply);
}

// Without `recursive`, a folder has to be empty to be removed.
void remove(Application& app, const Arguments& args, const Reply& reply) {
  scoped_remove(scoped_path(app, args, "path"), args.flag("recursive", false));
  done(reply);
}

// A row's argument names have to match the keys its handler asks for. read_file is marked
// AnswerKind::Bytes because it alone replies with raw bytes.
constexpr PluginCommand commands[] = {
    {"plugin:fs|exists", {arg::text("path")}, Granted, exists},
    {"plugin:fs|mkdir", {arg::text("path"), arg::optional_flag("recursive")}, Granted, mkdir},
    {"plugin:fs|read_text_file", {arg::text("path")}, Granted, read_text_file},
    {"plugin:fs|write_text_file", {arg::text("path"), arg::text("contents")}, Granted, write_text_file},
    {"plugin:fs|read_file", {arg::text("path")}, Granted, read_file, AnswerKind::Bytes},
    {"plugin:fs|write_file", {arg::text("path"), arg::byte_payload("data")}, Granted, write_file},
    {"plugin:fs|copy_file", {arg::text("fromPath"), arg::text("toPath")}, Granted, copy_file},
    {"plugin:fs|remove", {arg::text("path"), arg::optional_flag("recursive")}, Granted, remove},
};

}  // namespace

Plugin fs_plugin() { return {commands}; }

}  // namespace varqel::framework
