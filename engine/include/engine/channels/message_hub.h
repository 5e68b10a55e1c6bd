// engine::MessageHub: the two connected ends of the engine's message
// channels: the application's and the plug-ins'.
//
// A message sent from the app's messenger reaches the handler set for that
// channel on the plug-ins' messenger, and the other way round, so the app and
// a plug-in may both use a channel name without taking each other's handlers.
// The hub belongs to the engine and lives on the UI thread. Destroying it
// removes every handler (breaking the cycles between plug-ins and their
// channels); the messengers stay valid and answer "not implemented" from
// then on.
#pragma once

#include <memory>

#include "engine/channels/binary_messenger.h"
#include "engine/export.h"

namespace engine {

class ENGINE_API MessageHub {
 public:
  // On the UI thread: deliveries are tasks of the current EventLoop.
  MessageHub();
  ~MessageHub();
  MessageHub(const MessageHub&) = delete;
  MessageHub& operator=(const MessageHub&) = delete;

  const std::shared_ptr<BinaryMessenger>& appMessenger() const noexcept { return app_; }
  const std::shared_ptr<BinaryMessenger>& pluginMessenger() const noexcept { return plugins_; }

 private:
  struct State;
  class Endpoint;
  std::shared_ptr<State> state_;
  std::shared_ptr<BinaryMessenger> app_;
  std::shared_ptr<BinaryMessenger> plugins_;
};

}  // namespace engine
