/*
 * Turns the compiled-in JSON texts into one AppConfig. Each text goes through parse, which names
 * the file in its error, and the fields are then read with at(), so a missing key throws instead
 * of leaving a default in place. Both kinds of fault leave load_app_config as std::runtime_error.
 */
#include "framework/app_config.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "framework/config_data.h"

namespace varqel::framework {

namespace {

using nlohmann::json;

json parse(std::string_view text, std::string_view what) {
  try {
    return json::parse(text);
  } catch (const json::exception& error) {
    // Being a runtime_error and not a json::exception, this passes the handler of load_app_config
    // without being wrapped a second time.
    throw std::runtime_error("the configuration " + std::string(what) + " is malformed: " + error.what());
  }
}

}  // namespace

// [["default-src", ["'self'"]], ["img-src", ["'self'", "data:"]]] becomes "default-src 'self';
// img-src 'self' data:". A directive with an empty source list yields its bare name.
std::string csp_header_value(std::string_view policy_json) {
  std::string header;
  for (const auto& directive : parse(policy_json, "csp.json")) {
    if (!header.empty()) header += "; ";
    header += directive.at(0).get<std::string>();
    for (const auto& source : directive.at(1)) header += " " + source.get<std::string>();
  }
  return header;
}

// The try covers the whole function body, so wrong types and missing keys in any of the sections
// end in the handler below.
AppConfig load_app_config() try {
  AppConfig config;
  json app = parse(config_data::app, "app.json");
  config.identity = {app.at("productName"), app.at("version"), app.at("identifier"), app.at("authors"),
                     app.at("description")};

  json window = parse(config_data::window, "window.json");
  WindowConfig& w = config.window;
  w.label = window.at("label");
  w.url = window.at("url");
  w.title = window.at("title");
  w.width = window.at("width");
  w.height = window.at("height");
  w.min_width = window.at("minWidth");
  w.min_height = window.at("minHeight");
  w.resizable = window.at("resizable");
  w.decorations = window.at("decorations");
  w.visible = window.at("visible");
  w.focus = window.at("focus");

  config.content_security_policy = csp_header_value(config_data::csp);

  json capability = parse(config_data::capability, "capability.json");
  config.capability.windows = capability.at("windows").get<std::vector<std::string>>();
  for (const auto& command : capability.at("commands")) config.capability.commands.insert(command.get<std::string>());
  config.capability.fs_scopes = capability.at("fsScopes").get<std::map<std::string, std::vector<std::string>>>();
  return config;
} catch (const nlohmann::json::exception& error) {
  throw std::runtime_error(std::string("the configuration is malformed: ") + error.what());
}

}  // namespace varqel::framework
