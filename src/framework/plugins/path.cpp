// plugin:path — the program's folders and path arithmetic for the page.
#include <filesystem>

#include "framework/application.h"

namespace varqel::framework {

namespace {

namespace fs = std::filesystem;
using enum WindowPermission;

void answer_text(const Reply& reply, const std::string& text) { reply(InvokeAnswer::json(json_text(text))); }

// An absolute part discards what came before it, as `/=` does: `a`, `/b`, `c` gives `/b/c`. An
// empty list gives an empty path.
fs::path joined(const std::vector<std::string>& parts) {
  fs::path result;
  for (const auto& part : parts) result /= part;
  return result;
}

void resolve_directory(Application& app, const Arguments& args, const Reply& reply) {
  const std::string& directory = args.text("directory");
  if (directory == "AppLocalData") return answer_text(reply, app.app_local_data_dir().string());
  if (directory == "Temp") return answer_text(reply, app.temp_dir().string());
  args.fail("directory", "unknown folder `" + directory + "`, expected `AppLocalData` or `Temp`");
}

// Nothing is normalized here: `a` and `../b` give `a/../b`.
void join(Application&, const Arguments& args, const Reply& reply) {
  answer_text(reply, joined(args.text_list("paths")).string());
}

// The working folder comes first, so a relative result becomes absolute, while an absolute part
// replaces it. With `/w` as the working folder, `a` and `../b` give `/w/b`. Dots are resolved on
// the text alone, without looking at links.
void resolve(Application&, const Arguments& args, const Reply& reply) {
  answer_text(reply, (fs::current_path() / joined(args.text_list("paths"))).lexically_normal().string());
}

void normalize(Application&, const Arguments& args, const Reply& reply) {
  answer_text(reply, fs::path(args.text("path")).lexically_normal().string());
}

// The root and an empty path have no relative part and fail the call. A bare name such as `a`
// passes and answers an empty text; `/a/b/` answers `/a/b`, as its last name is empty.
void dirname(Application&, const Arguments& args, const Reply& reply) {
  fs::path path(args.text("path"));
  if (!path.has_relative_path()) throw CommandError("The path " + path.string() + " has no parent folder.");
  answer_text(reply, path.parent_path().string());
}

void basename(Application&, const Arguments& args, const Reply& reply) {
  std::string name = fs::path(args.text("path")).filename().string();
  std::optional<std::string> ext = args.optional_text("ext");
  // The suffix is cut only if something is left: `.pdf` from `book.pdf` leaves `book`, but a file
  // named just `.pdf` keeps its name.
  if (ext && !ext->empty() && name.size() > ext->size() && name.ends_with(*ext)) name.resize(name.size() - ext->size());
  answer_text(reply, name);
}

void extname(Application&, const Arguments& args, const Reply& reply) {
  const std::string& path = args.text("path");
  std::string extension = fs::path(path).extension().string();
  // A leading dot starts a name, so `.profile` has no extension and fails. `a.tar.gz` answers
  // `gz`; `a.` has the extension `.` and answers an empty text.
  if (extension.empty()) throw CommandError("The path " + path + " has no extension.");
  answer_text(reply, extension.substr(1));
}

void is_absolute(Application&, const Arguments& args, const Reply& reply) {
  reply(InvokeAnswer::json(fs::path(args.text("path")).is_absolute() ? "true" : "false"));
}

constexpr PluginCommand commands[] = {
    {"plugin:path|resolve_directory", {arg::text("directory")}, Granted, resolve_directory},
    {"plugin:path|join", {arg::text_list("paths")}, Granted, join},
    {"plugin:path|resolve", {arg::text_list("paths")}, Granted, resolve},
    {"plugin:path|normalize", {arg::text("path")}, Granted, normalize},
    {"plugin:path|dirname", {arg::text("path")}, Granted, dirname},
    {"plugin:path|basename", {arg::text("path"), arg::optional_text("ext")}, Granted, basename},
    {"plugin:path|extname", {arg::text("path")}, Granted, extname},
    {"plugin:path|is_absolute", {arg::text("path")}, Granted, is_absolute},
};

}  // namespace

Plugin path_plugin() { return {commands}; }

}  // namespace varqel::framework
