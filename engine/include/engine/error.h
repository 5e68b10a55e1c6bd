// engine::Error: the one runtime failure type of the engine and the app.
//
// Failures are exceptions that carry a plain message; the kind tells callers
// how the failure came about (a connection that could not be made, a protocol
// fault of the HTTP client, a time-out, malformed data). Programmer errors are
// asserts, not Errors.
#pragma once

#include <exception>
#include <string>

#include "engine/export.h"

namespace engine {

class ENGINE_API Error : public std::exception {
 public:
  enum class Kind {
    plain,    // a failure described only by its message
    socket,   // cannot connect, connection reset or refused
    client,   // the HTTP client's own faults: protocol, TLS, bad address
    timeout,  // a time limit ran out
    format,   // data that cannot be decoded (JSON, text, numbers)
  };

  explicit Error(std::string message, Kind kind = Kind::plain);

  Kind kind() const noexcept { return kind_; }
  const std::string& message() const noexcept { return message_; }
  // The message alone.
  const char* what() const noexcept override { return message_.c_str(); }
  // The text form shown and logged: "Exception: <message>" for plain errors,
  // "<Kind>Exception: <message>" for the others.
  std::string toString() const;

  bool isConnectionFailure() const noexcept { return kind_ == Kind::socket || kind_ == Kind::client; }

 private:
  std::string message_;
  Kind kind_;
};

// The text form of any exception: Error::toString() for engine errors,
// "Exception: <what()>" for other standard exceptions, "Exception" otherwise.
ENGINE_API std::string describeException(const std::exception_ptr& error);

// The Error behind `error`, or nullptr when it is another type (or null).
ENGINE_API const Error* asError(const std::exception_ptr& error) noexcept;

}  // namespace engine
