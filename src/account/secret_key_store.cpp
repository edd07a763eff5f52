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

// The reason without the D-Bus error name some answers carry before it.
std::string take_message(GError* error) {
  if (error == nullptr) return "the keyring did not answer";
  g_dbus_error_strip_remote_error(error);
  std::string message = error->message;
  g_error_free(error);
  return message;
}

// Nothing on the session bus owns or can start the Secret Service's name: there is no keyring.
// A service that exists but fails to start is a keyring all the same, one that keeps its keys.
bool means_no_service(const GError* error) {
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

// The key's items, each one unlocked when the keyring lets it be (which may prompt the user);
// all of them, or the one libsecret prefers (an unlocked one before a locked one).
GList* find_items(SecretSearchFlags flags, GError** failure) {
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, failure);
  if (service == nullptr) return nullptr;
  GHashTable* attributes = secret_attributes_build(&key_schema(), "purpose", purpose, nullptr);
  GList* items = secret_service_search_sync(service, &key_schema(), attributes,
                                            static_cast<SecretSearchFlags>(flags | SECRET_SEARCH_UNLOCK), nullptr,
                                            failure);
  g_hash_table_unref(attributes);
  g_object_unref(service);
  return items;
}

class SecretServiceKeyStore final : public KeyStore {
 public:
  std::optional<std::string> read(KeyStoreError& error) override {
    GError* failure = nullptr;
    // Without a session bus there is no keyring to ask.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (bus == nullptr) {
      error = {take_message(failure), true};
      return std::nullopt;
    }
    g_object_unref(bus);
    GList* items = find_items(SECRET_SEARCH_LOAD_SECRETS, &failure);
    if (failure != nullptr) {
      const bool no_service = means_no_service(failure);
      error = {take_message(failure), no_service};
      return std::nullopt;
    }
    std::optional<std::string> key = std::string();
    if (items != nullptr) key = secret_of(static_cast<SecretItem*>(items->data), error);
    g_list_free_full(items, g_object_unref);
    return key;
  }

  bool write(const std::string& key, std::string& error) override {
    GError* failure = nullptr;
    if (key.empty()) {
      remove_all(&failure);
    } else {
      secret_password_store_sync(&key_schema(), SECRET_COLLECTION_DEFAULT, "Varqel AI API key", key.c_str(), nullptr,
                                 &failure, "purpose", purpose, nullptr);
    }
    if (failure == nullptr) return true;
    error = take_message(failure);
    return false;
  }

 private:
  // A keyring left locked (its unlock prompt dismissed) answers no error, only no secret.
  static std::optional<std::string> secret_of(SecretItem* item, KeyStoreError& error) {
    SecretValue* secret = secret_item_get_secret(item);
    if (secret == nullptr) {
      error = {secret_item_get_locked(item) ? "the keyring is locked" : "the keyring did not give the key", false};
      return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(secret, &length);
    std::string key(bytes, length);
    secret_value_unref(secret);
    return key;
  }

  // Every item of the key, locked ones too: a keyring that will not delete one says why.
  static void remove_all(GError** failure) {
    GList* items = find_items(SECRET_SEARCH_ALL, failure);
    for (GList* each = items; each != nullptr && *failure == nullptr; each = each->next) {
      secret_item_delete_sync(static_cast<SecretItem*>(each->data), nullptr, failure);
    }
    g_list_free_full(items, g_object_unref);
  }
};

}  // namespace

KeyStore& system_key_store() {
  static SecretServiceKeyStore store;
  return store;
}

}  // namespace varqel::account
