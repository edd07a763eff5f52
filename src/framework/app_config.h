// The fixed application configuration: identity, the window "main", the content-security
// policy and the capability, read from the compiled-in config/*.json.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace varqel::framework {

struct Identity {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string authors;
  std::string description;
};

struct WindowConfig {
  std::string label;
  std::string url;  // relative to the page origin, e.g. "index.html"
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool resizable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
};

struct Capability {
  std::vector<std::string> windows;  // the windows whose pages may call the host
  std::set<std::string, std::less<>> commands;
  std::map<std::string, std::vector<std::string>> fs_scopes;

  bool allows(std::string_view command) const { return commands.contains(command); }
};

struct AppConfig {
  Identity identity;
  WindowConfig window;
  std::string content_security_policy;  // the header value, directives in their given order
  Capability capability;
};

// Parses the compiled-in configuration; throws std::runtime_error naming the fault when it
// is malformed (which a build with valid config files never is).
AppConfig load_app_config();

// The header value of a policy given as [[directive, [sources…]], …].
std::string csp_header_value(std::string_view policy_json);

}  // namespace varqel::framework
