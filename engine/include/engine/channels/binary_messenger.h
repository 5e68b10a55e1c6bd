// engine::BinaryMessenger: byte messages on named channels.
//
// One end of a two-way connection (see MessageHub): messages sent from one
// end reach the handlers set on the other end. Every message gets exactly one
// reply; an empty reply means "not implemented": the channel has no handler,
// or its handler did not answer. Encoded answers are never empty, so the two
// cannot be confused.
//
// Threading: send() and setMessageHandler() on the UI thread only. Handlers
// run on the UI thread, as tasks of its loop (never inside send()). A
// handler may answer at once or later, from any thread: the answer is handed
// to the UI loop, where the sender's Future completes.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/channels/standard_codec.h"
#include "engine/export.h"

namespace engine {

// The way to answer one message. Move-only; answers once. Dropping it
// without answering answers "not implemented", so no sender waits forever.
class ENGINE_API BinaryReply {
 public:
  BinaryReply(Completer<ByteBuffer> completer, TaskPoster poster);
  BinaryReply(BinaryReply&& other) noexcept;
  BinaryReply& operator=(BinaryReply&&) = delete;
  BinaryReply(const BinaryReply&) = delete;
  ~BinaryReply();

  // Answers with `reply` (empty: not implemented). Any thread; once.
  void operator()(ByteBuffer reply);
  bool answered() const noexcept { return !pending_; }

 private:
  bool pending_ = true;
  Completer<ByteBuffer> completer_;
  TaskPoster poster_;
};

using BinaryMessageHandler = std::function<void(ByteBuffer message, BinaryReply reply)>;

class ENGINE_API BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;

  // Sends `message` to `channel`; completes with the reply (empty: not
  // implemented). Never fails.
  [[nodiscard]] virtual Future<ByteBuffer> send(std::string_view channel, ByteBuffer message) = 0;
  // Sets the handler of the messages that arrive on `channel`; a null
  // handler removes it. Replaces an earlier handler.
  virtual void setMessageHandler(std::string_view channel, BinaryMessageHandler handler) = 0;
};

}  // namespace engine
