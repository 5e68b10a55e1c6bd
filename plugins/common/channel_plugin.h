// The plug-in object of a plug-in that answers one method channel.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/channels/method_channel.h"
#include "engine/channels/plugin_registrar.h"

namespace plugin_common {

// Sets `handler->handle(call, result)` as the channel's method-call handler
// and takes it off again when the plug-in goes (its registrar going with the
// engine). The channel's handler holds the handler object, so dropping it
// drops the object too: what it started (a job on a worker, a dialog) must
// hold its own share of what it needs, or go with it.
template <class Handler>
class ChannelPlugin final : public engine::Plugin {
 public:
  ChannelPlugin(std::shared_ptr<engine::BinaryMessenger> messenger, std::string channel,
                std::shared_ptr<Handler> handler)
      : channel_(std::move(messenger), std::move(channel)) {
    channel_.setMethodCallHandler(
        [handler = std::move(handler)](const engine::MethodCall& call, const engine::MethodResult& result) {
          handler->handle(call, result);
        });
  }
  ~ChannelPlugin() override { channel_.setMethodCallHandler(nullptr); }
  ChannelPlugin(const ChannelPlugin&) = delete;
  ChannelPlugin& operator=(const ChannelPlugin&) = delete;

 private:
  engine::MethodChannel channel_;
};

// Hands `registrar` a plug-in answering `channel` with `handler`.
template <class Handler>
void addChannelPlugin(engine::PluginRegistrar& registrar, std::string channel, std::shared_ptr<Handler> handler) {
  registrar.addPlugin(
      std::make_unique<ChannelPlugin<Handler>>(registrar.messenger(), std::move(channel), std::move(handler)));
}

}  // namespace plugin_common
