// engine::MethodChannel: method calls with arguments and a result over a
// named channel.
//
// The caller's side: invokeMethod() completes with the handler's result, or
// fails with ChannelError (the handler answered an error: code, message,
// details), NotImplementedError (nobody handles the method) or a format
// Error (the answer could not be decoded).
//
// The handler's side: setMethodCallHandler() gets each call with a
// MethodResult to answer, at once or later. A handler that throws answers an
// error with code "error" and the exception's text; one that drops its
// MethodResult unanswered answers "not implemented".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/future.h"
#include "engine/channels/binary_messenger.h"
#include "engine/channels/encodable_value.h"
#include "engine/channels/method_call.h"
#include "engine/export.h"

namespace engine {

// The way to answer one method call. Copies share one answer; the first
// answer counts and later ones are ignored (a programmer error in debug
// builds). Any thread.
class ENGINE_API MethodResult {
 public:
  explicit MethodResult(BinaryReply reply);

  void success(const EncodableValue& result = {}) const;
  void error(const std::string& code, const std::string& message = {}, const EncodableValue& details = {}) const;
  void notImplemented() const;
  bool answered() const;

 private:
  struct State;
  void answer(ByteBuffer bytes) const;
  std::shared_ptr<State> state_;
};

using MethodCallHandler = std::function<void(const MethodCall& call, const MethodResult& result)>;

// A light handle: copies talk on the same channel. Holds its messenger.
class ENGINE_API MethodChannel {
 public:
  MethodChannel(std::shared_ptr<BinaryMessenger> messenger, std::string name);

  const std::string& name() const noexcept { return name_; }

  [[nodiscard]] Future<EncodableValue> invokeMethod(std::string method, EncodableValue arguments = {}) const;
  // A null handler removes it.
  void setMethodCallHandler(MethodCallHandler handler) const;

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  std::string name_;
};

}  // namespace engine
