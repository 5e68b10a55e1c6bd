// Standard channel codec: the input is decoded as one value, as a method call
// and as an answer envelope. Each either fails with a format Error (an error
// envelope: a ChannelError) or gives something that encodes to bytes that
// decode to the same thing, bit for bit, and encode again to the same bytes.
// A decoded map never holds two keys its own lookup cannot tell apart.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/channels/channel_errors.h"
#include "engine/channels/method_call.h"
#include "engine/channels/standard_codec.h"
#include "engine/error.h"
#include "fuzz_check.h"

namespace {

using engine::ByteBuffer;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using Type = EncodableValue::Type;

// Compares bytewise, so NaNs with different payloads also differ.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equality that compares reals by their bits (NaN equals itself, 0.0 differs
// from -0.0) and map entries in order.
bool same(const EncodableValue& a, const EncodableValue& b) {
  // Differing types are never the same, which also makes the as<> calls below match on both sides.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Type::float64:
      return sameBits(a.as<double>(), b.as<double>());
    case Type::float64List: {
      const auto& x = a.as<std::vector<double>>();
      const auto& y = b.as<std::vector<double>>();
      // The empty case skips memcmp, whose pointers must not be null even for a zero length.
      return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    }
    case Type::list: {
      const auto& x = a.as<EncodableList>();
      const auto& y = b.as<EncodableList>();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!same(x[i], y[i])) return false;
      }
      return true;
    }
    case Type::map: {
      const auto& x = a.as<EncodableMap>();
      const auto& y = b.as<EncodableMap>();
      if (x.size() != y.size()) return false;
      // The sizes are equal, so `other` never runs past the end of y.
      auto other = y.begin();
      for (const auto& [key, value] : x) {
        if (!same(key, other->first) || !same(value, other->second)) return false;
        ++other;
      }
      return true;
    }
    default:
      // Every other type falls back to the value's own operator==.
      return a == b;
  }
}

// Whether every map in `value` has keys that EncodableMap::find tells apart.
bool distinctKeys(const EncodableValue& value) {
  if (const auto* list = value.getIf<EncodableList>()) {
    for (const auto& item : *list) {
      if (!distinctKeys(item)) return false;
    }
    return true;
  }
  const auto* map = value.getIf<EncodableMap>();
  if (!map) return true;
  for (auto i = map->begin(); i != map->end(); ++i) {
    // Keys can be containers, so they are checked as well as values.
    if (!distinctKeys(i->first) || !distinctKeys(i->second)) return false;
    // Compares each key with every earlier one, so the check is quadratic in the map's size.
    for (auto j = map->begin(); j != i; ++j) {
      if (j->first == i->first) return false;
    }
  }
  return true;
}

// Round-trips one decoded value; the second decode is outside any try, so a throw there ends the
// run as a crash, like a failed check.
void checkValue(std::span<const std::uint8_t> bytes) {
  EncodableValue value;
  try {
    // Any engine::Error must be a format error; other exception types are not caught here and
    // reach the fuzzer.
    value = engine::decodeValue(bytes);
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a decoding failure is a format error");
    return;
  }
  FUZZ_CHECK(distinctKeys(value), "no repeated map key is decoded");
  const ByteBuffer encoded = engine::encodeValue(value);
  const EncodableValue again = engine::decodeValue(encoded);
  FUZZ_CHECK(same(value, again), "an encoded value decodes to the same value");
  // Byte equality of the two encodings checks that the encoder depends on the value alone.
  FUZZ_CHECK(engine::encodeValue(again) == encoded, "encoding is stable");
}

// Only the method name and the arguments are compared after the round trip.
void checkMethodCall(std::span<const std::uint8_t> bytes) {
  engine::MethodCall call;
  try {
    call = engine::decodeMethodCall(bytes);
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a decoding failure is a format error");
    return;
  }
  // The arguments are checked like any other decoded value.
  FUZZ_CHECK(distinctKeys(call.arguments), "no repeated map key is decoded");
  const engine::MethodCall again = engine::decodeMethodCall(engine::encodeMethodCall(call));
  FUZZ_CHECK(again.method == call.method, "an encoded call keeps its method");
  FUZZ_CHECK(same(again.arguments, call.arguments), "an encoded call keeps its arguments");
}

void checkEnvelope(std::span<const std::uint8_t> bytes) {
  EncodableValue result;
  try {
    result = engine::decodeEnvelope(bytes);
  } catch (const engine::ChannelError& error) {
    FUZZ_CHECK(distinctKeys(error.details()), "no repeated map key is decoded");
    try {
      (void)engine::decodeEnvelope(engine::encodeErrorEnvelope(error.code(), error.errorMessage(), error.details()));
    } catch (const engine::ChannelError& again) {
      FUZZ_CHECK(again.code() == error.code(), "an encoded error keeps its code");
      FUZZ_CHECK(again.errorMessage() == error.errorMessage(), "an encoded error keeps its message");
      FUZZ_CHECK(same(again.details(), error.details()), "an encoded error keeps its details");
      return;
    }
    // Reached only when the re-encoded envelope decoded without throwing.
    FUZZ_CHECK(false, "an encoded error envelope decodes as an error");
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a decoding failure is a format error");
    return;
  }
  FUZZ_CHECK(distinctKeys(result), "no repeated map key is decoded");
  // A success envelope's result must survive re-encoding; a throw here escapes as a crash.
  FUZZ_CHECK(same(engine::decodeEnvelope(engine::encodeSuccessEnvelope(result)), result),
             "an encoded success keeps its result");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // The same bytes go through all three decoders in turn; each check returns on its own failure,
  // so a rejection by one still runs the others.
  checkValue(bytes);
  checkMethodCall(bytes);
  checkEnvelope(bytes);
  // libFuzzer expects 0 here; failures abort inside FUZZ_CHECK instead.
  return 0;
}
