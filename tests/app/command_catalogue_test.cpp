// The three lists of what the page may call agree: the capability file, the commands the
// host declares (its plugins and its command table, with what each needs of the calling
// window) and the names the page's code calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "framework/app_config.h"
#include "framework/plugin.h"

namespace varqel::app {
namespace {

using framework::WindowPermission;

// Every command the host declares, by name, with what it needs of the calling window.
std::map<std::string, WindowPermission> declared_commands() {
  std::map<std::string, WindowPermission> declared;
  auto add = [&](std::string_view name, WindowPermission permission) {
    EXPECT_TRUE(declared.emplace(name, permission).second) << name << " is declared twice";
  };
  for (const framework::Plugin& plugin : {framework::event_plugin(), framework::path_plugin(),
                                          framework::window_plugin(), framework::dialog_plugin(),
                                          framework::fs_plugin()}) {
    for (const framework::PluginCommand& command : plugin.commands) add(command.name, command.permission);
  }
  for (const CommandDeclaration& command : command_table()) add(command.name, command.permission);
  return declared;
}

// The names passed to invoke(...) and invokeHost(...) in the page's code, tests left out.
std::set<std::string> page_calls() {
  static const std::regex call(R"re(\binvoke(?:Host)?\s*(?:<[^(]*>)?\(\s*"([A-Za-z_:|]+)")re");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VARQEL_UI_SOURCE)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.find(".test.") != std::string::npos) continue;
    if (!path.ends_with(".ts") && !path.ends_with(".tsx")) continue;
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
  }
  return names;
}

TEST(CommandCatalogue, CapabilityHostCommandsAndPageCallsAgree) {
  const framework::AppConfig config = framework::load_app_config();
  const auto& granted = config.capability.commands;
  // The capability is bound to the one window the program opens.
  EXPECT_EQ(config.capability.windows, std::vector<std::string>{config.window.label});

  // A command needs a grant exactly when it is one of the framework's: those are all granted,
  // and nothing is granted that is not declared so.
  std::set<std::string> needing_grant;
  for (const auto& [name, permission] : declared_commands()) {
    EXPECT_EQ(permission == WindowPermission::Granted, name.starts_with("plugin:")) << name;
    if (permission == WindowPermission::Granted) needing_grant.insert(name);
  }
  EXPECT_EQ(std::set<std::string>(granted.begin(), granted.end()), needing_grant);
  for (const CommandDeclaration& command : command_table()) {
    EXPECT_EQ(find_command(command.name), &command) << command.name;
  }

  const std::set<std::string> called = page_calls();
  ASSERT_TRUE(called.contains("layout_text") && called.contains("plugin:fs|write_file"))
      << "the page's calls were not found under " << VARQEL_UI_SOURCE;
  for (const std::string& name : called) {
    if (name.starts_with("plugin:")) {
      EXPECT_TRUE(granted.contains(name)) << "the page calls " << name << ", which the capability does not grant";
    } else {
      EXPECT_NE(find_command(name), nullptr) << "the page calls " << name << ", which the command table lacks";
    }
  }
}

}  // namespace
}  // namespace varqel::app
