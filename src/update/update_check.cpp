/*
 * Fetches the update feed and wraps its text, unparsed, in a JSON answer with facts about the
 * system. check_update supplies the real settings and client; fetch_update_feed checks the
 * address, downloads, checks the encoding and then gathers the facts, returning at the first
 * failure. A non-empty error marks failure, and json is then empty.
 */
#include "update/update_check.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "config/identity.h"
#include "text/utf8.h"

namespace varqel::update {

namespace {


nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

UpdateCheck fetch_update_feed(const program::SettingsFile& settings, const HttpAgent& agent, SystemFacts (*facts)()) {
  const std::string address = upgrade_to_https(settings.update_url);
  if (!is_https_address(address)) return {{}, "UpdateUrl must start with https:// (found \"" + address + "\")"};

  const HttpResult download =
      agent.get(address, {{"User-Agent", user_agent()}, {"Cache-Control", "no-cache"}}, update_feed_cap);
  if (!download.answer) return {{}, "Could not download " + address + ": " + download.error};
  // dump throws on strings that are not UTF-8, so the body is checked first and gets its own error
  // sentence.
  if (!text::is_valid_utf8(download.answer->body)) {
    return {{}, "Could not read " + address + ": stream did not contain valid UTF-8"};
  }

  const SystemFacts system = facts();
  nlohmann::ordered_json answer;
  // The address as the settings give it, not the upgraded one that was fetched.
  answer["url"] = settings.update_url;
  answer["config_path"] = settings.path ? nlohmann::json(settings.path->string()) : nlohmann::json(nullptr);
  answer["body"] = download.answer->body;
  answer["package"] = "app";
  answer["os_version"] = text_or_null(system.os_version);
  answer["os_name"] = text_or_null(system.os_name);
  answer["arch"] = system.arch;
  return {answer.dump(), {}};
}

framework::InvokeAnswer check_update() {
  // An exception, such as dump meeting a settings path that is not UTF-8, becomes an error answer.
  try {
    UpdateCheck check = fetch_update_feed(program::read_settings_file(), new_http_agent(update_check_seconds));
    if (!check.error.empty()) return framework::InvokeAnswer::error(std::move(check.error));
    return framework::InvokeAnswer::json(std::move(check.json));
  } catch (const std::exception& failure) {
    return framework::InvokeAnswer::error(std::string("Update check stopped: ") + failure.what());
  }
}

}  // namespace varqel::update
