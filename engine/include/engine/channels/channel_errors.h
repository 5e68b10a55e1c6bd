// The two ways a method call over a channel can fail besides malformed bytes
// (an Error of kind format).
#pragma once

#include <string>

#include "engine/channels/encodable_value.h"
#include "engine/error.h"
#include "engine/export.h"

namespace engine {

// The handler answered with an error envelope. Error::message() is
// "<code>: <message>" (just the code when the message is empty), so a debug
// line that prints the error shows both.
class ENGINE_API ChannelError : public Error {
 public:
  ChannelError(std::string code, std::string message = {}, EncodableValue details = {});

  const std::string& code() const noexcept { return code_; }
  // The handler's message alone.
  const std::string& errorMessage() const noexcept { return errorMessage_; }
  const EncodableValue& details() const noexcept { return details_; }

 private:
  std::string code_;
  std::string errorMessage_;
  EncodableValue details_;
};

// Nobody handles the method: no handler is set on the channel, or the
// handler answered "not implemented".
class ENGINE_API NotImplementedError : public Error {
 public:
  NotImplementedError(std::string channel, std::string method);

  const std::string& channel() const noexcept { return channel_; }
  const std::string& method() const noexcept { return method_; }

 private:
  std::string channel_;
  std::string method_;
};

}  // namespace engine
