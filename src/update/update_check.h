// The command check_update: downloads the update feed named by the settings file and says
// which system asks. The page reads the feed; the host only fetches it.
#pragma once

#include "program/settings_file.h"
#include "framework/invoke.h"
#include "update/http_agent.h"
#include "update/system_facts.h"

namespace varqel::update {

inline constexpr std::size_t update_feed_cap = 262'144;
inline constexpr unsigned update_check_seconds = 20;

// The answer as compact JSON text, or the failure's sentence.
struct UpdateCheck {
  std::string json;
  std::string error;
};

// Steps of the check with its inputs given: the settings read, the client, and (only after
// a successful download) the system facts.
UpdateCheck fetch_update_feed(const program::SettingsFile& settings, const HttpAgent& agent,
                              SystemFacts (*facts)() = read_system_facts);

// Runs on the worker pool (an asynchronous command).
framework::InvokeAnswer check_update();

}  // namespace varqel::update
