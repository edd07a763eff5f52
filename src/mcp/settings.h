// The automation server's settings file mcp_settings.json and its access token.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::mcp {

inline constexpr std::uint16_t default_mcp_port = 47821;
inline constexpr std::uint16_t min_mcp_port = 1024;  // lower ports are refused
inline constexpr std::size_t min_token_length = 32;

struct McpSettings {
  bool enabled = false;
  std::uint16_t port = default_mcp_port;
  std::string token;

  bool operator==(const McpSettings&) const = default;
};

// A stored token shorter than this counts as no token.
inline bool has_usable_token(const McpSettings& settings) { return settings.token.size() >= min_token_length; }

// {config folder}/varqel/mcp_settings.json, or none without a configuration folder.
std::optional<std::filesystem::path> mcp_settings_path(const std::optional<std::filesystem::path>& config_folder);

// The settings a file's text holds. A text that is not one JSON object, holds a key twice,
// a value of the wrong type or anything after the object counts as no file: the defaults.
// A port below 1024 becomes the default port.
McpSettings parse_mcp_settings(std::string_view text);

// Reads the file; any failure gives the defaults.
McpSettings load_mcp_settings(const std::optional<std::filesystem::path>& config_folder);

// The file's text: pretty-printed with two spaces, keys in the order enabled, port, token.
std::string mcp_settings_text(const McpSettings& settings);

// Replaces the file with a new one that is owner-only from its creation on. Answers the
// sentence saying why it could not be saved.
std::optional<std::string> save_mcp_settings(const std::optional<std::filesystem::path>& config_folder,
                                             const McpSettings& settings);

// 32 random bytes as 64 lower-case hexadecimal digits, or the sentence saying why not.
struct NewToken {
  std::string token;
  std::optional<std::string> error;
};
NewToken new_mcp_token();

}  // namespace varqel::mcp
