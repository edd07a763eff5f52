// plugin:path — the program's folders and path arithmetic for the page.
#include <filesystem>

#include "framework/application.h"

namespace varqel::framework {

namespace {

namespace fs = std::filesystem;

InvokeAnswer text_answer(const std::string& text) { return InvokeAnswer::json(json_text(text)); }

fs::path joined(const std::vector<std::string>& parts) {
  fs::path result;
  for (const auto& part : parts) result /= part;
  return result;
}

using PathBody = std::function<InvokeAnswer(Application&, const Args&)>;

PluginCommand path_command(PathBody body) {
  return immediate([body = std::move(body)](Application& app, const InvokeRequest& request) {
    return body(app, Args(request.command, request.body));
  });
}

}  // namespace

Plugin path_plugin() {
  Plugin plugin{"path", {}, {}};
  plugin.commands["resolve_directory"] = path_command([](Application& app, const Args& args) {
    std::string directory = args.text("directory");
    if (directory == "AppLocalData") return text_answer(app.app_local_data_dir().string());
    if (directory == "Temp") return text_answer(app.temp_dir().string());
    args.fail("directory", "unknown folder `" + directory + "`, expected `AppLocalData` or `Temp`");
  });
  plugin.commands["join"] = path_command(
      [](Application&, const Args& args) { return text_answer(joined(args.text_list("paths")).string()); });
  plugin.commands["resolve"] = path_command([](Application&, const Args& args) {
    return text_answer((fs::current_path() / joined(args.text_list("paths"))).lexically_normal().string());
  });
  plugin.commands["normalize"] = path_command(
      [](Application&, const Args& args) { return text_answer(fs::path(args.text("path")).lexically_normal().string()); });
  plugin.commands["dirname"] = path_command([](Application&, const Args& args) {
    fs::path path(args.text("path"));
    if (!path.has_relative_path()) throw CommandError("The path " + path.string() + " has no parent folder.");
    return text_answer(path.parent_path().string());
  });
  plugin.commands["basename"] = path_command([](Application&, const Args& args) {
    std::string name = fs::path(args.text("path")).filename().string();
    std::optional<std::string> ext = args.optional_text("ext");
    if (ext && !ext->empty() && name.size() > ext->size() && name.ends_with(*ext)) name.resize(name.size() - ext->size());
    return text_answer(name);
  });
  plugin.commands["extname"] = path_command([](Application&, const Args& args) {
    std::string path = args.text("path");
    std::string extension = fs::path(path).extension().string();
    if (extension.empty()) throw CommandError("The path " + path + " has no extension.");
    return text_answer(extension.substr(1));
  });
  plugin.commands["is_absolute"] = path_command([](Application&, const Args& args) {
    return InvokeAnswer::json(fs::path(args.text("path")).is_absolute() ? "true" : "false");
  });
  return plugin;
}

}  // namespace varqel::framework
