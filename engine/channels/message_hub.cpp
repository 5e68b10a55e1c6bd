/*
 * Links two in-process endpoints, the app's and the plug-ins', through a shared State. send() on
 * one side posts a loop task that hands the message to the handler the other side registered for
 * that channel. Endpoints hold State by shared_ptr, so queued deliveries stay valid after the hub
 * is destroyed. Once closed is set, those deliveries drop their message, and the unanswered
 * BinaryReply answers empty from its destructor.
 */
#include "engine/channels/message_hub.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/error.h"

namespace engine {

struct MessageHub::State {
  TaskPoster poster;
  // Handlers of each end: [0] the app's, [1] the plug-ins'.
  std::unordered_map<std::string, BinaryMessageHandler> handlers[2];
  bool closed = false;

  void deliver(int side, const std::string& channel, ByteBuffer message, BinaryReply reply) {
    if (closed) return;  // `reply` goes unanswered: not implemented
    auto it = handlers[side].find(channel);
    // An unknown channel also drops the reply, which answers empty when it is destroyed.
    if (it == handlers[side].end()) return;
    // A copy: the handler may replace or remove itself while it runs.
    BinaryMessageHandler handler = it->second;
    try {
      handler(std::move(message), std::move(reply));
    } catch (...) {
      // A throwing handler is reported to the loop rather than unwinding through the posted task.
      EventLoop::current().reportUncaught(std::current_exception());
    }
  }
};

class MessageHub::Endpoint final : public BinaryMessenger {
 public:
  Endpoint(std::shared_ptr<State> state, int side) : state_(std::move(state)), side_(side) {}

  Future<ByteBuffer> send(std::string_view channel, ByteBuffer message) override {
    Completer<ByteBuffer> done;
    Future<ByteBuffer> future = done.future();
    BinaryReply reply(std::move(done), state_->poster);
    // 1 - side_ picks the other end: app sends reach plug-in handlers and the reverse. Delivery is
    // always posted, never run inside send().
    state_->poster.post([state = state_, target = 1 - side_, channel = std::string(channel),
                         message = std::move(message), reply = std::move(reply)]() mutable {
      state->deliver(target, channel, std::move(message), std::move(reply));
    });
    return future;
  }

  void setMessageHandler(std::string_view channel, BinaryMessageHandler handler) override {
    // Once the hub is closed, registrations are ignored, so nothing is stored into the cleared
    // maps.
    if (state_->closed) return;
    auto& mine = state_->handlers[side_];
    // An empty handler unregisters the channel.
    if (!handler) {
      mine.erase(std::string(channel));
      return;
    }
    mine.insert_or_assign(std::string(channel), std::move(handler));
  }

 private:
  std::shared_ptr<State> state_;
  int side_;
};

MessageHub::MessageHub() : state_(std::make_shared<State>()) {
  state_->poster = EventLoop::current().poster();
  app_ = std::make_shared<Endpoint>(state_, 0);
  plugins_ = std::make_shared<Endpoint>(state_, 1);
}

MessageHub::~MessageHub() {
  state_->closed = true;
  // Moved out first: destroying a handler may release a plug-in whose
  // destructor talks to this hub.
  auto app = std::move(state_->handlers[0]);
  auto plugins = std::move(state_->handlers[1]);
  // A moved-from unordered_map is not guaranteed to be empty, so clear() empties it. The moved-out
  // maps die at the end of this destructor, after closed is set.
  state_->handlers[0].clear();
  state_->handlers[1].clear();
}

}  // namespace engine
