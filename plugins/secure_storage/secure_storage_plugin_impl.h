// The plug-in object: answers the secure store's channel, running each
// request on its own worker thread in the order they arrived (a write
// followed by a read reads what was written).
#pragma once

#include <memory>

#include "engine/channels/method_channel.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/platform/worker_thread.h"
#include "secret_backend.h"

namespace secure_storage {

class SecureStoragePlugin : public engine::Plugin {
 public:
  SecureStoragePlugin(std::shared_ptr<engine::BinaryMessenger> messenger, std::unique_ptr<SecretBackend> backend);
  ~SecureStoragePlugin() override;

 private:
  struct Core {
    std::shared_ptr<SecretBackend> backend;
    std::unique_ptr<engine::WorkerThread> worker;
    void handle(const engine::MethodCall& call, const engine::MethodResult& result);
  };
  engine::MethodChannel channel_;
  std::shared_ptr<Core> core_;
};

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's keyring; tests pass their own).
void registerSecureStoragePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<SecretBackend> backend);

}  // namespace secure_storage
