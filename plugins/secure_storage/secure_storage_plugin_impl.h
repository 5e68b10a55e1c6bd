// The plug-in's channel handler: answers the secure store's channel, running
// each request on its own worker thread in the order they arrived (a write
// followed by a read reads what was written).
#pragma once

#include <memory>

#include "engine/channels/plugin_registrar.h"
#include "secret_backend.h"

namespace secure_storage {

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's keyring; tests pass their own).
void registerSecureStoragePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<SecretBackend> backend);

}  // namespace secure_storage
