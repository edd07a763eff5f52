/*
 * Ties the application together: Builder collects plugins, handler and setup hook, build turns
 * them into an Application, and run opens the display and enters the event loop. Requests arrive
 * at handle_invoke, which sends names starting with "plugin:" through the permission check to the
 * declared command and hands the others to the application's own handler. Answers go back through
 * the request's reply, while events reach the window through emit. The window is created in the
 * loop's first turn, so lookups before that find nothing.
 */
#include "framework/application.h"

#include <stdexcept>

#include "framework/backend/toolkit.h"
#include "framework/display_text.h"
#include "framework/invoke_key.h"
#include "framework/main_thread.h"
#include "framework/page_scripts.h"
#include "platform/folders.h"

namespace varqel::framework {

namespace {

// Keeps the failure as text instead of throwing, so the application can start without a temp
// folder and temp_dir() raises the error when one is asked for.
std::variant<std::filesystem::path, std::string> find_temp_dir() {
  auto found = platform::private_temp_dir();
  if (auto* dir = std::get_if<std::filesystem::path>(&found)) return *dir;
  return std::get<platform::FolderError>(found).message;
}

const std::filesystem::path* usable(const std::variant<std::filesystem::path, std::string>& folder) {
  return std::get_if<std::filesystem::path>(&folder);
}

}  // namespace

void EventListeners::remove(const std::string& event, long long id) {
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return;
  it->second.erase(id);
  // Drops the event's entry with its last listener, so names no longer listened to do not pile up.
  if (it->second.empty()) listeners_.erase(it);
}

bool EventListeners::any(const std::string& event) const {
  auto it = listeners_.find(event);
  return it != listeners_.end() && !it->second.empty();
}

// The asset table is held by address, so it has to outlive the context and the Application built
// from it.
AppContext build_app_context(const AssetTable& assets, WindowIcon default_icon) {
  return AppContext{load_app_config(), &assets, default_icon};
}

// Members are initialised in the order the class declares them, not the order written here.
// context_ must be declared before app_local_data_dir_, and both of them and temp_dir_ before
// fs_scope_, which reads all three.
Application::Application(AppContext context, std::string invoke_key, std::string page_script,
                         std::vector<Plugin> plugins, InvokeHandler handler, SetupHook setup)
    : context_(std::move(context)),
      invoke_key_(std::move(invoke_key)),
      page_script_(std::move(page_script)),
      handler_(std::move(handler)),
      setup_(std::move(setup)),
      app_local_data_dir_(platform::app_local_data_dir(context_.config.identity.identifier)),
      temp_dir_(find_temp_dir()),
      fs_scope_(context_.config.capability.fs_scopes, app_local_data_dir_,
                usable(temp_dir_) ? *usable(temp_dir_) : std::filesystem::path()) {
  // When two plugins declare the same command name, the later one in the list replaces the
  // earlier.
  for (const Plugin& plugin : plugins) {
    for (const PluginCommand& command : plugin.commands) {
      commands_[command.name] = {&command, plugin.max_argument_bytes};
    }
  }
}

Application::~Application() = default;

const std::filesystem::path& Application::temp_dir() const {
  if (const auto* dir = usable(temp_dir_)) return *dir;
  // Thrown inside a plugin command, this reaches run_plugin_command and becomes the error answer.
  throw CommandError(std::get<std::string>(temp_dir_));
}

Window* Application::window(std::string_view label) {
  return main_window_ && main_window_->label() == label ? main_window_.get() : nullptr;
}

void Application::emit(std::string label, std::string event, nlohmann::json payload) {
  // The closure owns its strings and payload, so it does not lean on the caller's. The window is
  // looked up when the closure runs, and an event for a label not open then is dropped.
  run_on_main([this, label = std::move(label), event = std::move(event), payload = std::move(payload)] {
    if (Window* window = this->window(label)) window->emit(event, payload);
  });
}

void Application::handle_invoke(InvokeRequest&& request) {
  // Copied because the request is moved away before the name is needed for the last error message.
  const std::string command = request.command;
  if (command.starts_with("plugin:")) {
    auto it = commands_.find(command);
    // An unknown name counts as needing a grant, so it is answered "not allowed by ACL" unless the
    // capability lists it; "not found" is left for listed names that no plugin declares.
    const bool needs_grant = it == commands_.end() || it->second.declared->permission == WindowPermission::Granted;
    if (needs_grant && !config().capability.allows(command)) {
      request.reply(InvokeAnswer::error("Command " + command + " not allowed by ACL"));
      return;
    }
    if (it == commands_.end()) {
      request.reply(InvokeAnswer::error("Command " + command + " not found"));
      return;
    }
    run_plugin_command(it->second, std::move(request));
    return;
  }
  // The handler owns the request; keep a way to answer in case it does not know the name.
  Reply reply = request.reply;
  // A handler that returns true has taken over the duty to answer; false or no handler at all
  // leads to the answer given here.
  if (!handler_ || !handler_(std::move(request))) reply(InvokeAnswer::error("Command " + command + " not found"));
}

void Application::run_plugin_command(const DeclaredPluginCommand& command, InvokeRequest&& request) {
  try {
    // Zero means no limit. The check precedes the building of Arguments, so oversized input is
    // refused before it is interpreted.
    if (command.max_argument_bytes != 0) {
      refuse_oversized_arguments(request.command, request.body.data.size() + request.body.named_args.size(),
                                 command.max_argument_bytes);
    }
    const Arguments arguments(request.command, command.declared->arguments(), request.body);
    command.declared->body(*this, arguments, request.reply);
  } catch (const CommandError& error) {
    request.reply(InvokeAnswer::error(error.what()));
  }
}

void Application::create_windows() {
  main_window_ = backend::open_main_window(*this);
  // Without a picture of its own the window keeps the platform's icon.
  const WindowIcon& icon = context_.default_icon;
  if (!icon.rgba.empty()) main_window_->set_icon(icon.rgba, icon.size, icon.size);
}

void Application::run() {
  // Comes before anything is queued, so a failure leaves no window work behind.
  if (!backend::open_display()) throw std::runtime_error("cannot open the display");
  // The loop's first turn is the "ready" moment: the windows appear, then the setup hook runs.
  run_on_main_later([this] {
    create_windows();
    if (setup_) setup_(*this);
  }, Turn::first);
  backend::run_event_loop();
}

// The key is made once here because the page script and the Application must carry the same one.
Builder::Builder() : invoke_key_(make_invoke_key()) {}

Builder& Builder::plugin(Plugin plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::invoke_handler(InvokeHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Builder& Builder::setup(Application::SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

// Moves the plugins, key, handler and hook out of the builder, so a builder is good for one build.
std::unique_ptr<Application> Builder::build(AppContext context) {
  if (!context.assets) throw std::runtime_error("the application context has no asset table");
  std::vector<Plugin> plugins = std::move(plugins_);
  // Core plugins go last: their page scripts follow the added ones, and their commands win when
  // names collide.
  for (Plugin& core : core_plugins()) plugins.push_back(std::move(core));
  std::vector<std::string> scripts;
  for (const auto& plugin : plugins) {
    if (!plugin.page_script.empty()) scripts.push_back(plugin.page_script);
  }
  // Must run before invoke_key_ is moved into the Application below, or the script would be
  // rendered with a moved-from key.
  std::string page_script = render_page_script(invoke_key_, scripts);
  return std::make_unique<Application>(std::move(context), std::move(invoke_key_), std::move(page_script),
                                       std::move(plugins), std::move(handler_), std::move(setup_));
}

}  // namespace varqel::framework
