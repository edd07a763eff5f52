// The API key in the user's keyring through the Secret Service (libsecret).
#include <libsecret/secret.h>

#include "account/ai_settings.h"

namespace varqel::account {

namespace {

const SecretSchema& key_schema() {
  static const SecretSchema schema = {
      "org.varqel.Varqel.AiApiKey", SECRET_SCHEMA_NONE, {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}}, 0,
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return schema;
}

constexpr const char* purpose = "ai-api-key";

std::string take_message(GError* error) {
  std::string message = error != nullptr ? error->message : "the keyring did not answer";
  if (error != nullptr) g_error_free(error);
  return message;
}

class SecretServiceKeyStore final : public KeyStore {
 public:
  std::optional<std::string> read(std::string& error) override {
    GError* failure = nullptr;
    gchar* key = secret_password_lookup_sync(&key_schema(), nullptr, &failure, "purpose", purpose, nullptr);
    if (failure != nullptr) {
      error = take_message(failure);
      return std::nullopt;
    }
    std::string value = key != nullptr ? key : "";
    secret_password_free(key);
    return value;
  }

  bool write(const std::string& key, std::string& error) override {
    GError* failure = nullptr;
    if (key.empty()) {
      secret_password_clear_sync(&key_schema(), nullptr, &failure, "purpose", purpose, nullptr);
    } else {
      secret_password_store_sync(&key_schema(), SECRET_COLLECTION_DEFAULT, "Varqel AI API key", key.c_str(), nullptr,
                                 &failure, "purpose", purpose, nullptr);
    }
    if (failure == nullptr) return true;
    error = take_message(failure);
    return false;
  }
};

}  // namespace

KeyStore& system_key_store() {
  static SecretServiceKeyStore store;
  return store;
}

}  // namespace varqel::account
