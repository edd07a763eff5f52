#include "account/ai_settings.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "program/home_folders.h"

namespace varqel::account {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view settings_folder = "varqel";
constexpr std::string_view legacy_settings_folder = "zelvor";
constexpr std::string_view settings_file = "ai_settings.json";

// What a settings file holds; the key only in files written by earlier versions.
struct StoredSettings {
  AiSettings settings;
  bool had_key = false;
};

std::optional<std::string> read_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Any fault (not JSON, text after the object, a key given twice, one of our keys holding
// something other than a string) reads as nothing at all.
std::optional<StoredSettings> parse_settings(const std::string& text) {
  bool repeated = false;
  std::set<std::string> seen;
  const auto note_keys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && !seen.insert(value.get<std::string>()).second) {
      repeated = true;
    }
    return true;
  };
  const nlohmann::json parsed = nlohmann::json::parse(text, note_keys, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object() || repeated) return std::nullopt;
  StoredSettings stored;
  for (auto [key, field] : {std::pair{"provider", &stored.settings.provider}, std::pair{"api_key", &stored.settings.api_key},
                            std::pair{"model", &stored.settings.model}}) {
    const auto found = parsed.find(key);
    if (found == parsed.end()) continue;
    if (!found->is_string()) return std::nullopt;
    *field = found->get<std::string>();
  }
  stored.had_key = parsed.contains("api_key");
  return stored;
}

// The folder with its parents, 0777 before the process's mask; the system's reason on failure.
std::optional<std::string> make_folder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error.message();
  return std::nullopt;
}

// Provider and model only, two-space indent: the key never goes into the file.
std::optional<std::string> write_settings_file(const fs::path& path, const AiSettings& settings) {
  nlohmann::ordered_json json;
  json["provider"] = settings.provider;
  json["model"] = settings.model;
  const std::string text = json.dump(2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return std::error_code(errno, std::generic_category()).message();
  file << text;
  file.close();
  if (!file) return std::error_code(errno ? errno : EIO, std::generic_category()).message();
  return std::nullopt;
}

// Whether the key store must be asked to change to hold `key`: when it holds another, or when
// it cannot tell what it holds. With no keyring service at all it holds no key, and an empty
// key needs nothing of it; a key to keep then cannot be kept anywhere.
bool store_may_differ(KeyStore& keys, const std::string& key) {
  KeyStoreError error;
  const std::optional<std::string> stored_key = keys.read(error);
  if (stored_key) return *stored_key != key;
  return !key.empty() || !error.no_service;
}

}  // namespace

std::optional<fs::path> ai_settings_path() {
  const auto config = program::user_config_folder();
  if (!config) return std::nullopt;
  return *config / settings_folder / settings_file;
}

AiSettings load_ai_settings(KeyStore& keys, const std::optional<fs::path>& path) {
  if (!path) return {};
  std::error_code error;
  const bool from_legacy = !fs::exists(*path, error);
  const fs::path source = from_legacy ? path->parent_path().parent_path() / legacy_settings_folder / settings_file : *path;
  // A missing or faulty file gives the defaults; the key is in the key store all the same.
  const auto text = read_text(source);
  const std::optional<StoredSettings> read = text ? parse_settings(*text) : std::nullopt;
  StoredSettings stored = read.value_or(StoredSettings{});

  KeyStoreError read_error;
  const std::optional<std::string> stored_key = keys.read(read_error);
  std::string store_error;
  // A key found in a file moves into the key store. While the store refuses, nothing changes
  // on disk and the next read tries again.
  bool key_is_safe = true;
  if (stored_key && !stored_key->empty()) {
    stored.settings.api_key = *stored_key;
  } else if (!stored.settings.api_key.empty()) {
    key_is_safe = stored_key && keys.write(stored.settings.api_key, store_error);
  }
  if (read && key_is_safe && (from_legacy || stored.had_key)) {
    // The legacy folder's own file is the user's old data and stays as it is.
    if (!make_folder(path->parent_path())) write_settings_file(*path, stored.settings);
  }
  return stored.settings;
}

std::optional<std::string> save_ai_settings(const AiSettings& settings, KeyStore& keys,
                                            const std::optional<fs::path>& path, EmptyKey empty_key) {
  if (!path) return "Could not determine a config directory";
  if (auto failure = make_folder(path->parent_path())) return "Could not create config dir: " + *failure;
  const bool key_changes = (!settings.api_key.empty() || empty_key == EmptyKey::RemovesTheStoredKey) &&
                           store_may_differ(keys, settings.api_key);
  std::string store_error;
  if (key_changes && !keys.write(settings.api_key, store_error)) {
    return std::string("Could not write settings: the API key could not be ") +
           (settings.api_key.empty() ? "removed from" : "stored in") + " the keyring: " + store_error;
  }
  if (auto failure = write_settings_file(*path, settings)) return "Could not write settings: " + *failure;
  return std::nullopt;
}

}  // namespace varqel::account
