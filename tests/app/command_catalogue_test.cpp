// What the page may call agrees with what the host declares: the capability file grants
// exactly the framework's commands, and each name finds its own declaration. (The page's own
// client is checked against the same catalogue by the user interface's tests.)
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/command_catalogue.h"
#include "app/command_table.h"
#include "framework/app_config.h"

namespace varqel::app {
namespace {

// Every command the host declares, by name, with what it needs of the calling window.
std::map<std::string, std::string> declared_permissions() {
  std::map<std::string, std::string> declared;
  for (const nlohmann::json& command : command_catalogue()) {
    const auto name = command["name"].get<std::string>();
    EXPECT_TRUE(declared.emplace(name, command["permission"].get<std::string>()).second) << name << " is declared twice";
  }
  return declared;
}

TEST(CommandCatalogue, CapabilityAndHostCommandsAgree) {
  const framework::AppConfig config = framework::load_app_config();
  const auto& granted = config.capability.commands;
  // The capability is bound to the one window the program opens.
  EXPECT_EQ(config.capability.windows, std::vector<std::string>{config.window.label});

  // A command needs a grant exactly when it is one of the framework's: those are all granted,
  // and nothing is granted that is not declared so.
  std::set<std::string> needing_grant;
  for (const auto& [name, permission] : declared_permissions()) {
    EXPECT_EQ(permission == "granted", name.starts_with("plugin:")) << name;
    if (permission == "granted") needing_grant.insert(name);
  }
  EXPECT_EQ(std::set<std::string>(granted.begin(), granted.end()), needing_grant);
  for (const CommandDeclaration& command : command_table()) {
    EXPECT_EQ(find_command(command.name), &command) << command.name;
  }
}

}  // namespace
}  // namespace varqel::app
