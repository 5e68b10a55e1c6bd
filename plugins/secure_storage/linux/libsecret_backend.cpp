// The Secret Service (GNOME Keyring, KWallet) through libsecret. Each value
// is the secret of one item in the default collection; the item's
// attributes hold only the key, its label only the key's name, so nothing of
// the value is ever stored or sent in the clear.
//
// libsecret is opened on the first request (DeferredLibrary), on the
// plug-in's worker thread: linked, it would be mapped, relocated and
// initialised by the loader before the runner's main(), on the thread that
// goes on to draw the first frame. Its headers are used, its symbols never:
// every call goes through the functions below.
#include <libsecret/secret.h>

#include "engine/platform/deferred_library.h"
#include "secret_backend.h"

namespace secure_storage {

namespace {

// The part of libsecret's API the backend calls, looked up on first use.
struct Libsecret {
  decltype(&secret_password_lookup_sync) lookup;
  decltype(&secret_password_store_sync) store;
  decltype(&secret_password_clear_sync) clear;
  decltype(&secret_password_free) free;
  decltype(&secret_error_get_quark) errorQuark;  // SECRET_ERROR
};

const Libsecret& libsecret() {
  static const Libsecret functions = [] {
    // libsecret-1.so.0: its soname since the first release.
    static engine::DeferredLibrary library("libsecret-1.so.0");
    return Libsecret{
        .lookup = library.function<decltype(Libsecret::lookup)>("secret_password_lookup_sync"),
        .store = library.function<decltype(Libsecret::store)>("secret_password_store_sync"),
        .clear = library.function<decltype(Libsecret::clear)>("secret_password_clear_sync"),
        .free = library.function<decltype(Libsecret::free)>("secret_password_free"),
        .errorQuark = library.function<decltype(Libsecret::errorQuark)>("secret_error_get_quark"),
    };
  }();
  return functions;
}

const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      "org.quibs.SecureStorage",
      SECRET_SCHEMA_NONE,
      {
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return &kSchema;
}

// Throws the error libsecret left, if any.
void check(GError* error) {
  if (error == nullptr) return;
  // D-Bus and I/O errors mean the service is not there or not answering;
  // the Secret Service's own errors (locked, refused) are its answer.
  const bool unreachable = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR;
  const bool locked = error->domain == libsecret().errorQuark() && error->code == SECRET_ERROR_IS_LOCKED;
  KeyringError failure(unreachable || locked ? "unavailable" : "failed", error->message);
  g_error_free(error);
  throw failure;
}

class LibsecretBackend final : public SecretBackend {
 public:
  std::optional<std::string> read(const std::string& key) override {
    GError* error = nullptr;
    gchar* secret = libsecret().lookup(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    check(error);
    if (secret == nullptr) return std::nullopt;
    std::string value(secret);
    libsecret().free(secret);  // wipes the copy libsecret made
    return value;
  }

  void write(const std::string& key, const std::string& value) override {
    GError* error = nullptr;
    const std::string label = "Quibs: " + key;
    libsecret().store(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error, "key",
                      key.c_str(), nullptr);
    check(error);
  }

  void remove(const std::string& key) override {
    GError* error = nullptr;
    libsecret().clear(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    check(error);
  }
};

}  // namespace

std::unique_ptr<SecretBackend> makeSystemSecretBackend() { return std::make_unique<LibsecretBackend>(); }

}  // namespace secure_storage
