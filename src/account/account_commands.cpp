/*
 * Reads, changes and clears the AI settings by loading them, editing the copy and saving it back.
 * The overloads without a key store supply the system one and the user's settings path, then call
 * the others. The AI and account commands use no storage and return fixed answers.
 */
#include "account/account_commands.h"

namespace varqel::account {

namespace {

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// The optional holds a failure sentence, so an empty one means success and answers JSON null.
framework::InvokeAnswer saved(const std::optional<std::string>& failure) {
  return failure ? framework::InvokeAnswer::error(*failure) : framework::InvokeAnswer::json("null");
}

}  // namespace

framework::InvokeAnswer get_ai_settings(KeyStore& keys, const std::optional<std::filesystem::path>& path) {
  const AiSettings settings = load_ai_settings(keys, path);
  nlohmann::ordered_json view;
  view["provider"] = settings.provider;
  view["model"] = settings.model;
  view["has_key"] = !is_blank(settings.api_key);
  return framework::InvokeAnswer::json(view.dump());
}

framework::InvokeAnswer set_ai_settings(const AiSettings& wanted, KeyStore& keys,
                                        const std::optional<std::filesystem::path>& path) {
  AiSettings settings = wanted;
  // A blank key never clears the stored one: it keeps it, even while the keyring cannot give it.
  if (!is_blank(settings.api_key)) return saved(save_ai_settings(settings, keys, path));
  // A settings file may still hold the key and the save rewrites it without one, so loading here
  // lets the key reach the store first.
  settings.api_key = load_ai_settings(keys, path).api_key;
  return saved(save_ai_settings(settings, keys, path, EmptyKey::KeepsTheStoredKey));
}

framework::InvokeAnswer clear_ai_key(KeyStore& keys, const std::optional<std::filesystem::path>& path) {
  // Loading first keeps the provider and model; the emptied key then makes the save remove the
  // stored one by default.
  AiSettings settings = load_ai_settings(keys, path);
  settings.api_key.clear();
  return saved(save_ai_settings(settings, keys, path));
}

framework::InvokeAnswer get_ai_settings() { return get_ai_settings(system_key_store(), ai_settings_path()); }

framework::InvokeAnswer set_ai_settings(std::string provider, std::string api_key, std::string model) {
  return set_ai_settings(AiSettings{std::move(provider), std::move(api_key), std::move(model)}, system_key_store(),
                         ai_settings_path());
}

framework::InvokeAnswer clear_ai_key() { return clear_ai_key(system_key_store(), ai_settings_path()); }

framework::InvokeAnswer desktop_ai(nlohmann::json) {
  // The refusal is a successful answer carrying 403, not a command error.
  return framework::InvokeAnswer::json(
      R"({"status":403,"body":{"error":"AI features are disabled in this offline build."}})");
}

framework::InvokeAnswer desktop_account(std::string action) {
  if (action != "status" && action != "cancel" && action != "logout") {
    return framework::InvokeAnswer::error("Accounts are not used in this offline build.");
  }
  return framework::InvokeAnswer::json(R"({"status":"signed_out","offline":true})");
}

}  // namespace varqel::account
