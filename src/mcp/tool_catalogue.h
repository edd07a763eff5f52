// The tools the automation endpoint offers, as tools/list gives them.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace varqel::mcp {

// The tool descriptors in catalogue order (name, title, description, inputSchema, annotations).
const nlohmann::json& mcp_tool_catalogue();

// Whether `name` is exactly the name of one of the tools.
bool is_known_tool(std::string_view name);

}  // namespace varqel::mcp
