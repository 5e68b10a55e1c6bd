// The Secret Service (GNOME Keyring, KWallet) through libsecret. Each value
// is the secret of one item in the default collection; the item's
// attributes hold only the key, its label only the key's name, so nothing of
// the value is ever stored or sent in the clear.
#include <libsecret/secret.h>

#include "secret_backend.h"

namespace secure_storage {

namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      "org.quibs.SecureStorage",
      SECRET_SCHEMA_NONE,
      {
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
  };
  return &kSchema;
}

// Throws the error libsecret left, if any.
void check(GError* error) {
  if (error == nullptr) return;
  // D-Bus and I/O errors mean the service is not there or not answering;
  // the Secret Service's own errors (locked, refused) are its answer.
  const bool unreachable = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR;
  const bool locked = error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED;
  KeyringError failure(unreachable || locked ? "unavailable" : "failed", error->message);
  g_error_free(error);
  throw failure;
}

class LibsecretBackend final : public SecretBackend {
 public:
  std::optional<std::string> read(const std::string& key) override {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    check(error);
    if (secret == nullptr) return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);  // wipes the copy libsecret made
    return value;
  }

  void write(const std::string& key, const std::string& value) override {
    GError* error = nullptr;
    const std::string label = "Quibs: " + key;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error,
                               "key", key.c_str(), nullptr);
    check(error);
  }

  void remove(const std::string& key) override {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    check(error);
  }
};

}  // namespace

std::unique_ptr<SecretBackend> makeSystemSecretBackend() { return std::make_unique<LibsecretBackend>(); }

}  // namespace secure_storage
