// The running desktop application: configuration, plugins, the invoke handler, the window
// "main" and the event loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app_config.h"
#include "framework/assets.h"
#include "framework/byte_parts.h"
#include "framework/fs_scope.h"
#include "framework/invoke.h"
#include "framework/plugin.h"
#include "framework/window.h"

namespace varqel::framework {

// A square RGBA picture, rows top to bottom.
struct WindowIcon {
  std::span<const std::uint8_t> rgba;
  int size = 0;
};

// Everything fixed that the application is built from.
struct AppContext {
  AppConfig config;
  const AssetTable* assets = nullptr;
  WindowIcon default_icon;  // the windows' icon until the program gives them another
};

// Builds the context from the configuration, the asset table and the default icon.
AppContext build_app_context(const AssetTable& assets, WindowIcon default_icon = {});

// Which events the page listens for (by event name, the page's handler ids).
class EventListeners {
 public:
  void add(const std::string& event, long long id) { listeners_[event].insert(id); }
  void remove(const std::string& event, long long id);
  bool any(const std::string& event) const;
  void clear() { listeners_.clear(); }

 private:
  std::map<std::string, std::set<long long>> listeners_;
};

class Application {
 public:
  using SetupHook = std::function<void(Application&)>;

  Application(AppContext context, std::string invoke_key, std::string page_script, std::vector<Plugin> plugins,
              InvokeHandler handler, SetupHook setup);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop until the last window closes. Main thread only.
  void run();

  const AppConfig& config() const { return context_.config; }
  const AssetTable& assets() const { return *context_.assets; }
  const std::string& invoke_key() const { return invoke_key_; }
  const std::string& page_script() const { return page_script_; }
  FsScope& fs_scope() { return fs_scope_; }
  EventListeners& listeners() { return listeners_; }
  // Byte arguments kept between calls. Main thread only.
  BytePartStore& byte_parts() { return byte_parts_; }
  const std::filesystem::path& app_local_data_dir() const { return app_local_data_dir_; }
  // The private temporary folder; throws CommandError saying why it cannot be used.
  const std::filesystem::path& temp_dir() const;

  // The window with this label, or null. Main thread only.
  Window* window(std::string_view label);

  // Sends an event to a window's page; safe from any thread (it runs on the main thread).
  void emit(std::string label, std::string event, nlohmann::json payload);

  // Routes a checked page call: "plugin:" names to the plugins under the capability, the
  // rest to the invoke handler. Main thread only.
  void handle_invoke(InvokeRequest&& request);

 private:
  // A framework command and the most its arguments may hold (0: no limit).
  struct DeclaredPluginCommand {
    const PluginCommand* declared;
    std::size_t max_argument_bytes;
  };

  void create_windows();
  void run_plugin_command(const DeclaredPluginCommand& command, InvokeRequest&& request);

  AppContext context_;
  std::string invoke_key_;
  std::string page_script_;
  std::map<std::string_view, DeclaredPluginCommand, std::less<>> commands_;
  InvokeHandler handler_;
  SetupHook setup_;
  std::filesystem::path app_local_data_dir_;
  std::variant<std::filesystem::path, std::string> temp_dir_;  // the folder, or why it cannot be used
  FsScope fs_scope_;
  EventListeners listeners_;
  BytePartStore byte_parts_;
  std::unique_ptr<Window> main_window_;
};

class Builder {
 public:
  // Makes the invoke key (throws std::system_error when the random source fails).
  Builder();

  Builder& plugin(Plugin plugin);
  Builder& invoke_handler(InvokeHandler handler);
  Builder& setup(Application::SetupHook hook);

  // Throws std::runtime_error when the application cannot be built.
  std::unique_ptr<Application> build(AppContext context);

 private:
  std::string invoke_key_;
  std::vector<Plugin> plugins_;
  InvokeHandler handler_;
  Application::SetupHook setup_;
};

}  // namespace varqel::framework
