// A framework plugin: a set of "plugin:<name>|<command>" commands and, optionally, a page
// script injected with the bridge.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/command_args.h"
#include "framework/invoke.h"

namespace varqel::framework {

class Application;

// Runs one command; answers through request.reply, now or later.
using PluginCommand = std::function<void(Application&, InvokeRequest&&)>;

struct Plugin {
  std::string name;
  std::map<std::string, PluginCommand, std::less<>> commands;  // by the part after "|"
  std::string page_script;
};

// A command that answers at once: its CommandError becomes the error answer.
PluginCommand immediate(std::function<InvokeAnswer(Application&, const InvokeRequest&)> body);

// JSON text of a value, with invalid UTF-8 replaced rather than refused.
std::string json_text(const nlohmann::json& value);

Plugin event_plugin();
Plugin path_plugin();
Plugin window_plugin();
Plugin dialog_plugin();
Plugin fs_plugin();

}  // namespace varqel::framework
