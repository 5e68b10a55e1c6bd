#include <cassert>
#include <utility>

#include "engine/channels/binary_messenger.h"

namespace engine {

BinaryReply::BinaryReply(Completer<ByteBuffer> completer, TaskPoster poster)
    : completer_(std::move(completer)), poster_(std::move(poster)) {}

BinaryReply::BinaryReply(BinaryReply&& other) noexcept
    : pending_(std::exchange(other.pending_, false)),
      completer_(std::move(other.completer_)),
      poster_(std::move(other.poster_)) {}

BinaryReply::~BinaryReply() {
  if (pending_) (*this)({});
}

void BinaryReply::operator()(ByteBuffer reply) {
  assert(pending_ && "a message answered twice");
  if (!pending_) return;
  pending_ = false;
  // The completer may only be touched on the loop's thread; the answer may
  // come from a worker, so it always travels as a task.
  poster_.post([completer = std::move(completer_), reply = std::move(reply)]() mutable {
    completer.complete(std::move(reply));
  });
}

}  // namespace engine
