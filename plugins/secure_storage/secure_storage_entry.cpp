#include <exception>
#include <string>

#include "engine/debug.h"
#include "secure_storage_plugin.h"
#include "secure_storage_plugin_impl.h"

extern "C" void SecureStoragePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar == nullptr) return;
  // A C boundary: nothing may escape.
  try {
    secure_storage::registerSecureStoragePlugin(*registrar, secure_storage::makeSystemSecretBackend());
  } catch (const std::exception& e) {
    engine::debugPrint(std::string("SecureStoragePlugin: registration failed: ") + e.what());
  } catch (...) {
    engine::debugPrint("SecureStoragePlugin: registration failed");
  }
}
