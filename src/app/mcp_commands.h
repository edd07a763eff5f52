// The program's automation server and the host commands that read and change it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/invoke.h"
#include "mcp/mcp_host.h"

namespace varqel::app {

// The one automation host of the program, keeping its settings in the configuration folder.
mcp::McpHost& program_mcp_host();

framework::InvokeAnswer mcp_status();
framework::InvokeAnswer mcp_set_enabled(bool enabled);
framework::InvokeAnswer mcp_set_port(std::uint16_t port);
framework::InvokeAnswer mcp_regenerate_token();
// The editor's answer to a tool call: any JSON value, or the JSON text of it sent as the call's
// body (a binary value); with `held_text`, the array of the two pieces of text around the
// text held under that name.
framework::InvokeAnswer mcp_respond(std::uint64_t id, bool ok, nlohmann::json result,
                                    std::optional<std::string> held_text);

}  // namespace varqel::app
