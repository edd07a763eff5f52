// A framework plugin: a set of "plugin:<name>|<command>" commands and, optionally, a page
// script injected with the bridge.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/arguments.h"
#include "framework/command_declaration.h"
#include "framework/invoke.h"

namespace varqel::framework {

class Application;

// Runs one command with its decoded arguments; answers through `reply`, now or later. A
// CommandError thrown before it answers becomes the answer.
using PluginBody = void (*)(Application&, const Arguments&, const Reply&);
using PluginCommand = CommandDeclaration<PluginBody>;

struct Plugin {
  std::span<const PluginCommand> commands;  // named in full, "plugin:<name>|<command>"
  std::string page_script{};
  // Above this many bytes of arguments a call is refused before they are read (0: no limit).
  std::size_t max_argument_bytes = 0;
};

// JSON text of a value, with invalid UTF-8 replaced rather than refused.
std::string json_text(const nlohmann::json& value);

Plugin event_plugin();
Plugin path_plugin();
Plugin window_plugin();
Plugin dialog_plugin();
Plugin fs_plugin();

// The plugins every application has (events, paths, the window), in the order it adds them.
std::vector<Plugin> core_plugins();

}  // namespace varqel::framework
