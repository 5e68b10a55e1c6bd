// The standard channel codec: EncodableValue <-> bytes.
//
// A compact tagged format, little-endian on every machine; the byte layout is
// documented in docs/channels.md. Typed arrays are padded so that their
// elements start at a multiple of their size from the start of the buffer.
//
// Decoding takes untrusted bytes (another library wrote them): a truncated
// buffer, an unknown tag, a size beyond the buffer, bad padding, invalid
// UTF-8, nesting deeper than kMaxCodecDepth or bytes left over all fail with
// an engine::Error of kind format; nothing is read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/channels/encodable_value.h"
#include "engine/export.h"

namespace engine {

using ByteBuffer = std::vector<std::uint8_t>;

inline constexpr int kMaxCodecDepth = 256;

// The whole buffer holds exactly one value.
[[nodiscard]] ENGINE_API ByteBuffer encodeValue(const EncodableValue& value);
[[nodiscard]] ENGINE_API EncodableValue decodeValue(std::span<const std::uint8_t> bytes);

// Building blocks for envelopes that put several values in one buffer:
// appends `value` to `out`; reads the value at `offset` and moves `offset`
// past it. Alignment is counted from the start of the buffer.
ENGINE_API void appendValue(ByteBuffer& out, const EncodableValue& value);
[[nodiscard]] ENGINE_API EncodableValue readValue(std::span<const std::uint8_t> bytes, std::size_t& offset);

}  // namespace engine
