/*
 * Formats Error as text prefixed by its kind, and turns a std::exception_ptr into text or back
 * into the Error it holds.
 */
#include "engine/error.h"

namespace engine {

Error::Error(std::string message, Kind kind) : message_(std::move(message)), kind_(kind) {}

std::string Error::toString() const {
  switch (kind_) {
    case Kind::plain:
      return "Exception: " + message_;
    case Kind::socket:
      return "SocketException: " + message_;
    case Kind::client:
      return "ClientException: " + message_;
    case Kind::timeout:
      return "TimeoutException: " + message_;
    case Kind::format:
      return "FormatException: " + message_;
  }
  // Reached only for a kind value outside the listed cases.
  return "Exception: " + message_;
}

std::string describeException(const std::exception_ptr& error) {
  // A null pointer yields the bare "Exception".
  if (!error) return "Exception";
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return std::string("Exception: ") + e.what();
  } catch (...) {
    // Anything not derived from std::exception has no message to show.
    return "Exception";
  }
}

const Error* asError(const std::exception_ptr& error) noexcept {
  if (!error) return nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    // The exception object outlives this frame: the exception_ptr owns it.
    return &e;
  } catch (...) {
    // Any exception that is not an Error yields null.
    return nullptr;
  }
}

}  // namespace engine
