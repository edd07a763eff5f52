// The AI-settings, AI and account commands. AI features and accounts are off in this
// offline build: their commands answer at once without going anywhere.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "account/ai_settings.h"
#include "framework/invoke.h"

namespace varqel::account {

framework::InvokeAnswer get_ai_settings();
framework::InvokeAnswer set_ai_settings(std::string provider, std::string api_key, std::string model);
framework::InvokeAnswer clear_ai_key();
framework::InvokeAnswer desktop_ai(nlohmann::json body);
framework::InvokeAnswer desktop_account(std::string action);

// The same with the key store and settings path given (tests use their own).
framework::InvokeAnswer get_ai_settings(KeyStore& keys, const std::optional<std::filesystem::path>& path);
framework::InvokeAnswer set_ai_settings(const AiSettings& wanted, KeyStore& keys,
                                        const std::optional<std::filesystem::path>& path);
framework::InvokeAnswer clear_ai_key(KeyStore& keys, const std::optional<std::filesystem::path>& path);

}  // namespace varqel::account
