// The AI provider settings: provider and model in ai_settings.json, the API key in the
// user's keyring (the Secret Service), never in a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varqel::account {

struct AiSettings {
  std::string provider;
  std::string api_key;
  std::string model;
};

// Why the key store could not give the key.
struct KeyStoreError {
  std::string message;
  // No keyring service to ask at all (no session bus, or nothing owning the service's name):
  // such a store holds no key. Any other failure (a locked keyring, a dismissed prompt) may
  // hide one.
  bool no_service = false;
};

// Where the key is kept. The real one is the Secret Service; tests give their own.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // The stored key (empty when none), or nothing with `error` set when the store cannot give it.
  virtual std::optional<std::string> read(KeyStoreError& error) = 0;
  // Stores the key; an empty key removes the entry. False with `error` set on failure.
  virtual bool write(const std::string& key, std::string& error) = 0;
};

// The user's keyring over D-Bus (libsecret).
KeyStore& system_key_store();

// ai_settings.json in the "varqel" folder of the configuration folder, or none.
std::optional<std::filesystem::path> ai_settings_path();

// The settings; any fault of the file reads as the defaults, the key taken from the key store
// whatever the file holds. A key left in the file by an earlier version counts while the store
// has none, and moves into the store (and out of the file) when the store accepts it.
AiSettings load_ai_settings(KeyStore& keys, const std::optional<std::filesystem::path>& path);

// What an empty key asks of the key store: to remove the stored key (clearing it), or to leave
// the store as it is (a blank key keeps the stored one, even one that cannot be read just now).
enum class EmptyKey { RemovesTheStoredKey, KeepsTheStoredKey };

// Stores the key first when the key store may hold another, then writes provider and model;
// nothing, or the failure's sentence. A key that must be stored or removed and cannot be
// leaves everything as it was.
std::optional<std::string> save_ai_settings(const AiSettings& settings, KeyStore& keys,
                                            const std::optional<std::filesystem::path>& path,
                                            EmptyKey empty_key = EmptyKey::RemovesTheStoredKey);

}  // namespace varqel::account
