/*
 * Turns the page's commands for the automation server into calls on one shared host, which is
 * built on first use and kept for the life of the process. The status and settings commands pass
 * the host's outcome through one converter to JSON or an error. The editor's replies to tool calls
 * go the other way, by a route chosen from the form in which the result arrived.
 */
#include "app/mcp_commands.h"

#include <utility>

#include "program/home_folders.h"
#include "text/held_texts.h"

namespace varqel::app {

namespace {

// A string in the outcome is the error sentence; otherwise it holds the status.
framework::InvokeAnswer answer(const mcp::StatusOrError& outcome) {
  if (const auto* error = std::get_if<std::string>(&outcome)) return framework::InvokeAnswer::error(*error);
  return framework::InvokeAnswer::json(std::get<mcp::McpStatus>(outcome).to_json().dump());
}

}  // namespace

// A function's static is initialized once even when threads race for the first call, so all
// callers share this host.
mcp::McpHost& program_mcp_host() {
  // Never destroyed: the server ends with the process, not before it.
  static mcp::McpHost& host = *new mcp::McpHost([] {
    mcp::McpHostOptions options;
    options.config_folder = program::user_config_folder;
    return options;
  }());
  return host;
}

framework::InvokeAnswer mcp_status() { return answer(program_mcp_host().status()); }
framework::InvokeAnswer mcp_set_enabled(bool enabled) { return answer(program_mcp_host().set_enabled(enabled)); }
framework::InvokeAnswer mcp_set_port(std::uint16_t port) { return answer(program_mcp_host().set_port(port)); }
framework::InvokeAnswer mcp_regenerate_token() { return answer(program_mcp_host().regenerate_token()); }

framework::InvokeAnswer mcp_respond(std::uint64_t id, bool ok, nlohmann::json result,
                                    std::optional<std::string> held_text) {
  // The page sends large answers as their JSON text, read here once; other callers a value.
  if (held_text) {
    std::vector<std::uint8_t> pieces;
    // A binary value already holds JSON text and is moved as it is. Any other value is written out
    // as JSON first, with U+FFFD for bad UTF-8, because dump would otherwise throw.
    if (result.is_binary()) {
      pieces = std::move(result.get_binary());
    } else {
      const std::string text = result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      pieces.assign(text.begin(), text.end());
    }
    program_mcp_host().respond_around_held_text(id, pieces, text::program_held_texts(), *held_text);
  } else if (result.is_binary()) {
    program_mcp_host().respond_encoded(id, ok, std::move(result.get_binary()));
  } else {
    program_mcp_host().respond(id, ok, std::move(result));
  }
  // The page gets null in each case; this command reports nothing about the delivery.
  return framework::InvokeAnswer::json("null");
}

}  // namespace varqel::app
