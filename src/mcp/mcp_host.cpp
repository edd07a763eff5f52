/*
 * Keeps the loopback MCP server in step with the stored settings: the commands load them, change
 * one value, save, and only then act on the server. Request threads reach the token and the editor
 * relay through one shared block, which a single server's life does not bound. The state mutex
 * guards the server, its thread, the running port and the last error, and is held only for short
 * moves and reads, not across a save or a join.
 */
#include "mcp/mcp_host.h"

#include <system_error>

#include "platform/process.h"

namespace varqel::mcp {

namespace {

using nlohmann::json;

std::string endpoint_url(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/mcp"; }

}  // namespace

json McpStatus::to_json() const {
  return {{"enabled", enabled}, {"running", running},    {"port", port},
          {"url", url},         {"token", token},        {"error", error ? json(*error) : json(nullptr)}};
}

// options_ is declared before shared_, so it is already filled when the editor link is moved out
// of it.
McpHost::McpHost(McpHostOptions options)
    : options_(std::move(options)),
      shared_(new Shared{EditorRelay(std::move(options_.editor), options_.answer_limit), {}, {}}) {}

McpHost::~McpHost() { stop(); }

std::string McpHost::Shared::current_token() {
  std::lock_guard lock(token_mutex);
  return token;
}

void McpHost::set_current_token(std::string token) {
  std::lock_guard lock(shared_->token_mutex);
  shared_->token = std::move(token);
}

std::optional<std::string> McpHost::start(const McpSettings& settings) {
  // Comes first because the old listener may hold the same port, and because assigning to a
  // std::thread that is still joinable ends the program.
  stop();
  if (!has_usable_token(settings)) return "No access token — regenerate it in the MCP dialog.";
  set_current_token(settings.token);

  // Both callbacks capture the shared block instead of this: a detached connection thread may call
  // them after the host is gone.
  auto server = std::make_shared<McpHttpServer>(
      settings.port, [shared = shared_] { return shared->current_token(); },
      [shared = shared_](const std::string& tool, const json& arguments) {
        return shared->relay.call_editor_tool(tool, arguments);
      },
      options_.connections);
  if (auto error = server->bind_loopback()) {
    const std::string address = "127.0.0.1:" + std::to_string(settings.port);
    std::string failure = "Could not listen on " + address + ": " + *error + ". Another program may be using port " +
                          std::to_string(settings.port) + " — choose another port.";
    std::lock_guard lock(state_mutex_);
    last_error_ = failure;
    return failure;
  }

  std::thread loop;
  try {
    loop = std::thread([server] {
      platform::name_current_thread("mcp-server");
      server->serve();
    });
  } catch (const std::system_error& error) {
    return std::string(error.what());
  }
  // Stopping acts only on a loop that has begun, so wait for it to begin.
  while (!server->has_begun_serving()) std::this_thread::yield();

  std::lock_guard lock(state_mutex_);
  server_ = std::move(server);
  server_thread_ = std::move(loop);
  running_port_ = settings.port;
  last_error_.reset();
  return std::nullopt;
}

void McpHost::stop() {
  std::shared_ptr<McpHttpServer> server;
  std::thread loop;
  {
    // Moved out under the lock but joined outside it, so status() need not wait for the loop to
    // end. A second stop finds a null server and only fails the waiting calls.
    std::lock_guard lock(state_mutex_);
    server = std::move(server_);
    loop = std::move(server_thread_);
  }
  if (server) {
    server->stop_serving();
    if (loop.joinable()) loop.join();
    server.reset();  // connections still open hold it until they end
  }
  shared_->relay.fail_all("The MCP server was switched off.");
}

std::optional<std::string> McpHost::start_if_enabled() {
  const McpSettings settings = load();
  if (!settings.enabled) return std::nullopt;
  return start(settings);
}

McpStatus McpHost::status() {
  const McpSettings settings = load();
  McpStatus status;
  status.enabled = settings.enabled;
  status.token = settings.token;
  {
    std::lock_guard lock(state_mutex_);
    status.running = server_ != nullptr;
    // The port in use wins over the saved one while a server runs, so the url built below leads to
    // the live listener.
    status.port = server_ ? running_port_ : settings.port;
    status.error = last_error_;
  }
  status.url = endpoint_url(status.port);
  return status;
}

StatusOrError McpHost::set_enabled(bool enabled) {
  McpSettings settings = load();
  if (enabled) {
    // A usable token is kept, so switching off and on again does not lock out clients already set
    // up with it.
    if (!has_usable_token(settings)) {
      NewToken made = new_mcp_token();
      if (made.error) return *made.error;
      settings.token = std::move(made.token);
    }
    settings.enabled = true;
    // Saved before starting: if the port is taken, the setting stays enabled and start_if_enabled
    // tries again.
    if (auto error = save(settings)) return *error;
    if (auto error = start(settings)) return *error;
    return status();
  }
  settings.enabled = false;
  if (auto error = save(settings)) return *error;
  stop();
  {
    std::lock_guard lock(state_mutex_);
    last_error_.reset();
  }
  return status();
}

StatusOrError McpHost::set_port(std::uint16_t port) {
  if (port < min_mcp_port) return std::string("Choose a port from 1024 to 65535.");
  McpSettings settings = load();
  settings.port = port;
  if (auto error = save(settings)) return *error;
  if (settings.enabled) {
    if (auto error = start(settings)) return *error;
  }
  return status();
}

StatusOrError McpHost::regenerate_token() {
  McpSettings settings = load();
  NewToken made = new_mcp_token();
  if (made.error) return *made.error;
  settings.token = std::move(made.token);
  if (auto error = save(settings)) return *error;
  // No restart needed: the server asks for the token on each request, so the old one stops
  // matching from the next request on.
  set_current_token(settings.token);
  return status();
}

}  // namespace varqel::mcp
