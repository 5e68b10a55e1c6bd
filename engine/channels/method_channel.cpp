/*
 * Layers method calls over a BinaryMessenger. invokeMethod encodes a call, sends it and decodes
 * the envelope that comes back; an empty reply becomes NotImplementedError. setMethodCallHandler
 * wraps a handler so each incoming message is decoded into a MethodCall and answered through a
 * MethodResult.
 */
#include "engine/channels/method_channel.h"

#include <mutex>
#include <optional>

#include "engine/channels/channel_errors.h"
#include "engine/error.h"

namespace engine {

// Shared by every copy of a MethodResult, so a handler may keep one and answer later from any
// thread; the mutex guards taking the reply.
struct MethodResult::State {
  std::mutex mutex;
  std::optional<BinaryReply> reply;
};

MethodResult::MethodResult(BinaryReply reply) : state_(std::make_shared<State>()) {
  state_->reply.emplace(std::move(reply));
}

void MethodResult::answer(ByteBuffer bytes) const {
  std::optional<BinaryReply> reply;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->reply) return;  // the first answer counts
    // The reply is moved out under the lock and called after it is released, so a competing answer
    // only finds it gone.
    reply.emplace(std::move(*state_->reply));
    state_->reply.reset();
  }
  (*reply)(std::move(bytes));
}

void MethodResult::success(const EncodableValue& result) const { answer(encodeSuccessEnvelope(result)); }

void MethodResult::error(const std::string& code, const std::string& message, const EncodableValue& details) const {
  answer(encodeErrorEnvelope(code, message, details));
}

// An empty buffer is the not-implemented answer, which the calling side turns into
// NotImplementedError.
void MethodResult::notImplemented() const { answer({}); }

bool MethodResult::answered() const {
  std::lock_guard lock(state_->mutex);
  // Becomes true as soon as success, error or notImplemented has taken the reply.
  return !state_->reply.has_value();
}

MethodChannel::MethodChannel(std::shared_ptr<BinaryMessenger> messenger, std::string name)
    : messenger_(std::move(messenger)), name_(std::move(name)) {}

namespace {

// Free of the channel object: the call may outlive the handle it came from.
Future<EncodableValue> invokeOn(std::shared_ptr<BinaryMessenger> messenger, std::string channel, std::string method,
                                ByteBuffer message) {
  // A success envelope yields the result, while an error envelope makes decodeEnvelope throw
  // ChannelError into the future.
  const ByteBuffer reply = co_await messenger->send(channel, std::move(message));
  if (reply.empty()) throw NotImplementedError(std::move(channel), std::move(method));
  co_return decodeEnvelope(reply);
}

std::string textOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

Future<EncodableValue> MethodChannel::invokeMethod(std::string method, EncodableValue arguments) const {
  // method is copied into the call so it can still be moved into the error text if the far side
  // has no handler.
  ByteBuffer message = encodeMethodCall({method, std::move(arguments)});
  return invokeOn(messenger_, name_, std::move(method), std::move(message));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
  if (!handler) {
    messenger_->setMessageHandler(name_, nullptr);
    return;
  }
  messenger_->setMessageHandler(name_, [handler = std::move(handler)](ByteBuffer message, BinaryReply reply) {
    // If no copy ever answers, the reply in the shared state is destroyed while still pending and
    // answers empty, which the caller sees as not implemented.
    const MethodResult result(std::move(reply));
    MethodCall call;
    try {
      call = decodeMethodCall(message);
    } catch (const Error& e) {
      // An undecodable message gets a malformed_call error rather than being dropped.
      result.error("malformed_call", e.message());
      return;
    }
    try {
      handler(call, result);
    } catch (...) {
      // Anything the handler throws becomes an "error" answer carrying the exception's text; if
      // the handler had already answered, this answer is ignored.
      result.error("error", textOf(std::current_exception()));
    }
  });
}

}  // namespace engine
