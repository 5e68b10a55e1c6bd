/*
 * Exported C entry through which the host registers the secure-storage plug-in, backed by the
 * system's keyring.
 */
#include "plugin_entry.h"
#include "secure_storage_plugin.h"
#include "secure_storage_plugin_impl.h"

extern "C" void SecureStoragePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugin_common::registerAtEntry(kSecureStorageRegistrationName, registrar, [](engine::PluginRegistrar& r) {
    secure_storage::registerSecureStoragePlugin(r, secure_storage::makeSystemSecretBackend());
  });
}
