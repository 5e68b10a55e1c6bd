/*
 * Encodes and decodes method calls and their answer envelopes with the standard codec. A call is
 * the method name followed by its arguments. An answer starts with a byte: 0 then the result, or 1
 * then the error code, message and details. Trailing bytes or wrongly typed fields raise a format
 * Error, and a well-formed error envelope is thrown as ChannelError.
 */
#include "engine/channels/method_call.h"

#include "engine/channels/channel_errors.h"
#include "engine/error.h"

namespace engine {

namespace {
constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kFailure = 1;

[[noreturn]] void malformed(const std::string& what) {
  throw Error("Malformed channel message: " + what, Error::Kind::format);
}

void expectEnd(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset != bytes.size()) malformed("bytes left over at offset " + std::to_string(offset));
}
}  // namespace

const EncodableValue* MethodCall::argument(std::string_view name) const {
  const auto* map = arguments.getIf<EncodableMap>();
  // Arguments that are not a map give null, as does a map without that name.
  return map ? map->find(std::string(name)) : nullptr;
}

ByteBuffer encodeMethodCall(const MethodCall& call) {
  ByteBuffer out;
  appendValue(out, call.method);
  appendValue(out, call.arguments);
  return out;
}

MethodCall decodeMethodCall(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 0;
  EncodableValue method = readValue(bytes, offset);
  const auto* name = method.getIf<std::string>();
  if (!name) malformed("the method name is not a string");
  // The name is checked before the arguments are read, so a bad name is reported even when the
  // arguments are also broken.
  MethodCall call{*name, readValue(bytes, offset)};
  expectEnd(bytes, offset);
  return call;
}

ByteBuffer encodeSuccessEnvelope(const EncodableValue& result) {
  ByteBuffer out{kSuccess};
  appendValue(out, result);
  return out;
}

ByteBuffer encodeErrorEnvelope(const std::string& code, const std::string& message, const EncodableValue& details) {
  ByteBuffer out{kFailure};
  appendValue(out, code);
  // An empty message travels as null, and decodeEnvelope turns null back into an empty string.
  appendValue(out, message.empty() ? EncodableValue() : EncodableValue(message));
  appendValue(out, details);
  return out;
}

EncodableValue decodeEnvelope(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) malformed("empty answer");
  // Reading starts after the single envelope byte.
  std::size_t offset = 1;
  if (bytes[0] == kSuccess) {
    EncodableValue result = readValue(bytes, offset);
    expectEnd(bytes, offset);
    return result;
  }
  if (bytes[0] != kFailure) malformed("unknown envelope " + std::to_string(bytes[0]));
  EncodableValue code = readValue(bytes, offset);
  EncodableValue message = readValue(bytes, offset);
  EncodableValue details = readValue(bytes, offset);
  expectEnd(bytes, offset);
  if (!code.getIf<std::string>()) malformed("the error code is not a string");
  // Null is accepted because the encoder writes an empty message that way.
  if (!message.isNull() && !message.getIf<std::string>()) malformed("the error message is not a string");
  // A well-formed error envelope still ends in a throw, so remote failures reach callers as
  // ChannelError.
  throw ChannelError(code.as<std::string>(), message.stringOrNone().value_or(""), std::move(details));
}

}  // namespace engine
