/*
 * Tests the standard message codec: encodeValue and decodeValue, and the offset-based appendValue
 * and readValue, for every EncodableValue type. Round trips run as a parameterised suite, once
 * from offset 0 and once behind a one-byte prefix, so the padding of typed arrays is worked out
 * from a shifted position. Exact bytes are checked against a layout table. Hand-built malformed
 * buffers, truncations and random bytes must all end in an Error of kind format. Keys written
 * differently but equal as values must count as duplicates.
 */
#include "engine/channels/standard_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/error.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps "leaf" in depth lists of one item each, so nested(2) is [["leaf"]] and depth counts only
// the list levels.
EncodableValue nested(int depth) {
  EncodableValue v = "leaf";
  for (int i = 0; i < depth; ++i) v = EncodableList{v};
  return v;
}

// One map that holds each value type and uses non-string keys (an int32 and a list) and a
// non-ASCII string. It is used for round trips and for every truncation.
EncodableValue everyType() {
  return EncodableMap{
      {"null", nullptr},
      {"bools", EncodableList{true, false}},
      {std::int32_t{7}, std::int64_t{-7}},
      {"real", 2.5},
      {"bytes", std::vector<std::uint8_t>{0, 1, 255}},
      {"ints", std::vector<std::int32_t>{-1, 0, 1}},
      {"longs", std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min()}},
      {"reals", std::vector<double>{0.25, -1e300}},
      {EncodableList{1, 2}, EncodableMap{{"inner", "ä"}}},
  };
}

// Each parameter carries a name, which becomes the generated test's suffix.
struct RoundTrip {
  const char* name;
  EncodableValue value;
};

class CodecRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTrip, DecodesToTheSameValue) {
  const EncodableValue& value = GetParam().value;
  EXPECT_EQ(decodeValue(encodeValue(value)), value);
  // The same value behind a one-byte prefix moves every typed array off its
  // natural alignment in the buffer.
  ByteBuffer shifted{0};
  appendValue(shifted, value);
  std::size_t offset = 1;
  EXPECT_EQ(readValue(shifted, offset), value);
  // readValue moves offset past exactly what it read, so ending at size() shows that no byte was
  // left over.
  EXPECT_EQ(offset, shifted.size());
}

// DeepestAllowed is exactly kMaxCodecDepth list levels, and the too-deep malformed case goes past
// it. The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    EveryType, CodecRoundTrip,
    ::testing::Values(RoundTrip{"Null", nullptr}, RoundTrip{"True", true}, RoundTrip{"False", false},
                      RoundTrip{"Int32Min", std::numeric_limits<std::int32_t>::min()},
                      RoundTrip{"Int32Max", std::numeric_limits<std::int32_t>::max()},
                      RoundTrip{"Int64Min", std::numeric_limits<std::int64_t>::min()},
                      RoundTrip{"Int64Max", std::numeric_limits<std::int64_t>::max()}, RoundTrip{"Double", 0.1},
                      RoundTrip{"NegativeZero", -0.0}, RoundTrip{"Infinity", std::numeric_limits<double>::infinity()},
                      RoundTrip{"Subnormal", std::numeric_limits<double>::denorm_min()}, RoundTrip{"EmptyString", ""},
                      RoundTrip{"Unicode", "Grüße, мир, 世界 😀"}, RoundTrip{"LongString", std::string(70000, 'x')},
                      RoundTrip{"EmptyBytes", std::vector<std::uint8_t>{}},
                      RoundTrip{"Int32Array",
                                std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0, 42}},
                      RoundTrip{"Int64Array", std::vector<std::int64_t>{1, -1, 1LL << 40}},
                      RoundTrip{"Float64Array", std::vector<double>{0.5, -0.0, 1e-300}},
                      RoundTrip{"EmptyFloat64Array", std::vector<double>{}}, RoundTrip{"EmptyList", EncodableList{}},
                      RoundTrip{"EmptyMap", EncodableMap{}}, RoundTrip{"EveryTypeInAMap", everyType()},
                      RoundTrip{"DeepestAllowed", nested(kMaxCodecDepth)}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is never equal to itself, so it is checked with isnan instead of in the round-trip suite.
TEST(CodecTest, NaNSurvives) {
  const EncodableValue back = decodeValue(encodeValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(back.as<double>()));
}

// 5 fits in 32 bits, yet an int64 comes back as int64, so the width is written into the bytes and
// not inferred from the value.
TEST(CodecTest, IntegerWidthsStayDistinct) {
  EXPECT_EQ(decodeValue(encodeValue(std::int32_t{5})).type(), EncodableValue::Type::int32);
  EXPECT_EQ(decodeValue(encodeValue(std::int64_t{5})).type(), EncodableValue::Type::int64);
}

// The documented layout, byte for byte.
TEST(CodecTest, WritesTheDocumentedLayout) {
  struct Case {
    EncodableValue value;
    Bytes bytes;
  };
  // Numbers are little-endian: -2 as int32 is FE FF FF FF, and 1.0 ends in F0 3F. A string is a
  // byte count followed by UTF-8, so "é" has size 2. An empty float64 array is tag, size 0, then
  // six padding bytes up to offset 8. A map gives its count, then key and value in turn.
  const std::vector<Case> cases = {
      {nullptr, {0x00}},
      {true, {0x01}},
      {false, {0x02}},
      {std::int32_t{-2}, {0x03, 0xFE, 0xFF, 0xFF, 0xFF}},
      {std::int64_t{1}, {0x04, 1, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0x05, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"é", {0x06, 0x02, 0xC3, 0xA9}},
      {"", {0x06, 0x00}},
      {std::vector<std::uint8_t>{9}, {0x07, 0x01, 0x09}},
      // Tag, size, then padding to a multiple of 4 from the buffer start.
      {std::vector<std::int32_t>{1}, {0x08, 0x01, 0, 0, 1, 0, 0, 0}},
      {std::vector<double>{}, {0x0A, 0x00, 0, 0, 0, 0, 0, 0}},
      {EncodableList{nullptr, true}, {0x0B, 0x02, 0x00, 0x01}},
      {EncodableMap{{"k", false}}, {0x0C, 0x01, 0x06, 0x01, 'k', 0x02}},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeValue(c.value), c.bytes);
  // Sizes of 128 and more take more bytes (LEB128).
  const ByteBuffer long_ = encodeValue(std::string(200, 'a'));
  ASSERT_GE(long_.size(), 3u);
  EXPECT_EQ(long_[1], 0xC8);
  EXPECT_EQ(long_[2], 0x01);
  EXPECT_EQ(long_.size(), 203u);
}

// Passes only when decoding throws an Error of kind format whose message contains "Malformed
// channel message". Any other exception escapes and fails the test.
void expectFormatError(const Bytes& bytes, const std::string& why) {
  try {
    (void)decodeValue(bytes);
    ADD_FAILURE() << why << ": decoded without an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::format) << why;
    EXPECT_NE(e.message().find("Malformed channel message"), std::string::npos) << why;
  }
}

TEST(CodecTest, MalformedBuffersAreFormatErrors) {
  struct Case {
    const char* why;
    Bytes bytes;
  };
  Bytes tooDeep;
  // The loop runs kMaxCodecDepth + 2 times, one list of one item each time, and a null ends the
  // chain, so it is two levels deeper than DeepestAllowed.
  for (int i = 0; i <= kMaxCodecDepth + 1; ++i) tooDeep.insert(tooDeep.end(), {0x0B, 0x01});
  tooDeep.push_back(0x00);
  // Worked cases: five FF bytes and then 01 make a size six bytes long. Four FF bytes and 7F give
  // a size above 32 bits. FF FF FF FF 0F is 4294967295 items but only one byte follows. The int64
  // array of size 2 needs 8 + 16 bytes, yet only one value follows its padding. Two null keys are
  // a duplicate. A complete null followed by a stray 00 leaves a byte unread.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"unknown tag", {0x0D}},
      {"tag 255", {0xFF}},
      {"int32 cut short", {0x03, 0x01, 0x00}},
      {"float64 cut short", {0x05, 0, 0, 0}},
      {"string longer than the buffer", {0x06, 0x05, 'a'}},
      {"invalid UTF-8", {0x06, 0x01, 0xFF}},
      {"encoded surrogate", {0x06, 0x03, 0xED, 0xA0, 0x80}},
      {"size of six bytes", {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"size past 32 bits", {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"list of four billion items", {0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00}},
      {"int64 array past the end", {0x09, 0x02, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"non-zero padding", {0x08, 0x01, 0, 7, 1, 0, 0, 0}},
      {"map without its value", {0x0C, 0x01, 0x00}},
      {"duplicate map key", {0x0C, 0x02, 0x00, 0x01, 0x00, 0x02}},
      {"bytes left over", {0x00, 0x00}},
      {"nested too deeply", tooDeep},
  };
  for (const auto& c : cases) expectFormatError(c.bytes, c.why);
}

// A map of two keys, each with a null value: the keys as the codec writes
// them at their place in the buffer (typed arrays padded from its start).
Bytes twoKeyMap(const EncodableValue& a, const EncodableValue& b) {
  // Keys are appended in place, so any typed-array key gets the padding its real offset in this
  // buffer calls for. Each key is followed by a null value, 0x00.
  ByteBuffer out{0x0C, 0x02};
  appendValue(out, a);
  out.push_back(0x00);
  appendValue(out, b);
  out.push_back(0x00);
  return out;
}

// The same with keys given as raw bytes.
Bytes twoKeyMap(const Bytes& a, const Bytes& b) {
  // Raw key bytes allow spellings the encoder never writes, such as a size stretched over two
  // bytes.
  Bytes out{0x0C, 0x02};
  out.insert(out.end(), a.begin(), a.end());
  out.push_back(0x00);
  out.insert(out.end(), b.begin(), b.end());
  out.push_back(0x00);
  return out;
}

// A repeated key is one equal as a value, as EncodableMap compares keys, not
// one spelled with the same bytes.
TEST(CodecTest, KeysEqualAsValuesAreRepeatedKeys) {
  struct Case {
    const char* why;
    Bytes bytes;
  };
  // 0x81 0x00 is the size 1 written in two LEB128 bytes, so each "longer" key decodes to the same
  // value as the first. 0.0 == -0.0 as doubles, so those keys collide although their sign bits
  // differ.
  const std::vector<Case> cases = {
      {"string size written in two bytes", twoKeyMap(Bytes{0x06, 0x01, 'k'}, Bytes{0x06, 0x81, 0x00, 'k'})},
      {"list size written in two bytes", twoKeyMap(Bytes{0x0B, 0x01, 0x00}, Bytes{0x0B, 0x81, 0x00, 0x00})},
      {"0.0 and -0.0", twoKeyMap(0.0, -0.0)},
      // The first array needs no padding where it stands, the second one byte.
      {"int32 arrays padded differently", twoKeyMap(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{1})},
      {"float64 arrays of 0.0 and -0.0", twoKeyMap(std::vector<double>{0.0}, std::vector<double>{-0.0})},
      {"lists holding 0.0 and -0.0", twoKeyMap(EncodableList{0.0}, EncodableList{-0.0})},
      {"maps with a longer-written inner key",
       twoKeyMap(Bytes{0x0C, 0x01, 0x06, 0x01, 'a', 0x00}, Bytes{0x0C, 0x01, 0x06, 0x81, 0x00, 'a', 0x00})},
  };
  for (const auto& c : cases) {
    try {
      (void)decodeValue(c.bytes);
      ADD_FAILURE() << c.why << ": decoded without an error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format) << c.why;
      EXPECT_NE(e.message().find("duplicate map key"), std::string::npos) << c.why << ": " << e.message();
    }
  }
}

TEST(CodecTest, KeysThatDifferAsValuesAreKept) {
  // Integer widths are distinct types.
  EXPECT_EQ(decodeValue(twoKeyMap(std::int32_t{1}, std::int64_t{1})).as<EncodableMap>().size(), 2u);
  // A NaN equals no key, so EncodableMap keeps two of them and so does the
  // codec.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EncodableMap twoNaNs;
  twoNaNs.set(nan, 1);
  twoNaNs.set(nan, 2);
  ASSERT_EQ(twoNaNs.size(), 2u);
  // The encoder writes both entries, and the decoder's duplicate check, which compares as the map
  // does, keeps both.
  EXPECT_EQ(decodeValue(encodeValue(twoNaNs)).as<EncodableMap>().size(), 2u);
}

TEST(CodecTest, EveryTruncationFailsCleanly) {
  const ByteBuffer whole = encodeValue(everyType());
  // Every proper prefix, from empty up to one byte short, must fail. n never reaches whole.size(),
  // which would be the valid buffer.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    expectFormatError(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)),
                      "cut at " + std::to_string(n));
  }
}

// Random bytes either decode or fail with a format Error; the sanitizers
// catch any read outside the buffer.
TEST(CodecTest, RandomBytesNeverCrash) {
  // A linear congruential generator with a fixed seed makes every run the same. The top byte of
  // the state is used because the low bits of such a generator repeat quickly.
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(seed >> 24);
  };
  for (int round = 0; round < 3000; ++round) {
    // Lengths cycle from 1 to 40 bytes.
    Bytes bytes(1 + round % 40);
    for (auto& b : bytes) b = next();
    // % 14 gives tags 0x00 to 0x0D, and 0x0D is the unknown tag of the malformed cases.
    bytes[0] %= 14;  // mostly known tags, so decoding goes deeper
    try {
      (void)decodeValue(bytes);
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
    }
  }
}

TEST(CodecTest, ReadValueRejectsAnOffsetPastTheEnd) {
  const Bytes bytes{0x00};
  std::size_t offset = 5;
  // An offset already past the buffer is rejected with an Error instead of being read from.
  EXPECT_THROW((void)readValue(bytes, offset), Error);
}

}  // namespace
}  // namespace engine
