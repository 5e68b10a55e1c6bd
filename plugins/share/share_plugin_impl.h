// The plug-in object: answers the share channel (see
// engine/platform/share_sheet.h for the protocol). One dialog at a time: a
// "share" while one is open is refused with "busy".
#pragma once

#include <memory>

#include "engine/channels/method_channel.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/platform/share_sheet.h"
#include "share_backend.h"

namespace share {

class SharePlugin : public engine::Plugin {
 public:
  SharePlugin(std::shared_ptr<engine::BinaryMessenger> messenger, std::unique_ptr<ShareBackend> backend);
  ~SharePlugin() override;

 private:
  struct Core {
    std::unique_ptr<ShareBackend> backend;
    bool open = false;  // a dialog is up
    void handle(const engine::MethodCall& call, const engine::MethodResult& result);
  };
  engine::MethodChannel channel_;
  std::shared_ptr<Core> core_;
};

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's dialog; tests pass their own).
void registerSharePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<ShareBackend> backend);

}  // namespace share
