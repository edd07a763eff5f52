// The program's automation server and the host commands that read and change it.
#pragma once

#include <cstdint>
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
framework::InvokeAnswer mcp_respond(std::uint64_t id, bool ok, std::vector<std::uint8_t> result);

}  // namespace varqel::app
