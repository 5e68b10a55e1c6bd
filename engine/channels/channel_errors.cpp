/*
 * Builds the channel exception types: the base Error text is composed from their parts, and each
 * part is also kept for callers.
 */
#include "engine/channels/channel_errors.h"

namespace engine {

namespace {
std::string describe(const std::string& code, const std::string& message) {
  // An empty message leaves only the code, so the text is "busy" rather than "busy: ".
  return message.empty() ? code : code + ": " + message;
}
}  // namespace

ChannelError::ChannelError(std::string code, std::string message, EncodableValue details)
    : Error(describe(code, message)),
      code_(std::move(code)),
      errorMessage_(std::move(message)),
      details_(std::move(details)) {}

NotImplementedError::NotImplementedError(std::string channel, std::string method)
    : Error("No implementation found for method " + method + " on channel " + channel),
      channel_(std::move(channel)),
      method_(std::move(method)) {}

}  // namespace engine
