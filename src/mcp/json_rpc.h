// The JSON-RPC 2.0 layer of the automation endpoint: single messages, batches,
// notifications, and the methods ping, initialize, tools/list and tools/call.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace varqel::mcp {

// Carries out one tools/call of a catalogue tool: (name, arguments) → tool result.
using ToolCaller = std::function<nlohmann::json(const std::string& tool, const nlohmann::json& arguments)>;

// The answer to one message, or none for a notification (or a message without a method).
std::optional<nlohmann::json> dispatch_mcp_message(const nlohmann::json& message, const ToolCaller& call_tool);

// What a POST body comes to: status 200 with compact JSON, or 202 with no body.
struct RpcAnswer {
  int status = 202;
  std::string body;
};
RpcAnswer answer_mcp_body(std::string_view body, const ToolCaller& call_tool);

// Compact JSON, members of every object in ascending byte order of their keys. A binary value
// holds JSON text encoded already and is written out as it stands.
std::string compact_json(const nlohmann::json& value);

// The pieces, one after the other, as one JSON string encoded in one pass: a binary value that
// compact_json writes out as it stands (a tool's text answer, an SVG image say, can run to
// megabytes), in ASCII only, as the JSON library writes it when told to keep to ASCII.
// Malformed UTF-8 makes a plain string, written with U+FFFD in its place.
nlohmann::json encoded_json_text(std::initializer_list<std::string_view> pieces);

}  // namespace varqel::mcp
