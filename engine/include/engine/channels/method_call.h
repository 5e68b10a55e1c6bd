// Method calls and their answers as bytes (the method codec).
//
// A call is two values: the method name (string) and the arguments. An
// answer is an envelope: a byte 0 and the result, or a byte 1 and three
// values: the error code (string), the message (string or null) and the
// details. "Not implemented" is the empty reply of the messenger.
#pragma once

#include <span>
#include <string>

#include "engine/channels/encodable_value.h"
#include "engine/channels/standard_codec.h"
#include "engine/export.h"

namespace engine {

struct ENGINE_API MethodCall {
  std::string method;
  EncodableValue arguments;

  // The argument `name` of a map of arguments, or nullptr.
  const EncodableValue* argument(std::string_view name) const;
};

[[nodiscard]] ENGINE_API ByteBuffer encodeMethodCall(const MethodCall& call);
// Fails with a format Error for malformed bytes.
[[nodiscard]] ENGINE_API MethodCall decodeMethodCall(std::span<const std::uint8_t> bytes);

[[nodiscard]] ENGINE_API ByteBuffer encodeSuccessEnvelope(const EncodableValue& result);
[[nodiscard]] ENGINE_API ByteBuffer encodeErrorEnvelope(const std::string& code, const std::string& message,
                                                        const EncodableValue& details);
// The result of a success envelope; throws ChannelError for an error
// envelope and a format Error for malformed bytes (an empty buffer included:
// the caller tells "not implemented" apart first).
[[nodiscard]] ENGINE_API EncodableValue decodeEnvelope(std::span<const std::uint8_t> bytes);

}  // namespace engine
