/*
 * Turns command declarations into one flat JSON array. Entries come in a fixed order: the core
 * plugins' commands, those of the program's plugins, then the command table. One template
 * describes plugin and table commands alike, whatever their body type.
 */
#include "app/command_catalogue.h"

#include <utility>
#include <vector>

#include "app/command_table.h"
#include "app/program_plugins.h"
#include "framework/plugin.h"

namespace varqel::app {

namespace {

template <class Body>
nlohmann::json describe(const framework::CommandDeclaration<Body>& command) {
  // Starting from an array makes a command without arguments, such as list_printers, give []
  // rather than null.
  nlohmann::json arguments = nlohmann::json::array();
  for (const framework::ArgumentDeclaration& argument : command.arguments()) {
    arguments.push_back({{"key", argument.key},
                         {"type", framework::argument_type_name(argument.type)},
                         {"payload", argument.byte_payload}});
  }
  // For read_text_file this gives permission "always", one argument with key "path" and answer
  // "bytes".
  return {{"name", command.name},
          {"permission", command.permission == framework::WindowPermission::Granted ? "granted" : "always"},
          {"arguments", std::move(arguments)},
          {"answer", command.answer == framework::AnswerKind::Bytes ? "bytes" : "json"}};
}

}  // namespace

nlohmann::json command_catalogue() {
  nlohmann::json catalogue = nlohmann::json::array();
  std::vector<framework::Plugin> plugins = framework::core_plugins();
  for (framework::Plugin& plugin : program_plugins()) plugins.push_back(std::move(plugin));
  for (const framework::Plugin& plugin : plugins) {
    for (const framework::PluginCommand& command : plugin.commands) catalogue.push_back(describe(command));
  }
  for (const CommandDeclaration& command : command_table()) catalogue.push_back(describe(command));
  return catalogue;
}

}  // namespace varqel::app
