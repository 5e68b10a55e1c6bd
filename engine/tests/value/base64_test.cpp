#include "engine/value/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, DecodesTheStandardAlphabetPaddedOrNot) {
  const struct {
    const char* text;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"", {}},
      // RFC 4648's own examples.
      {"Zg==", bytesOf("f")},
      {"Zm8=", bytesOf("fo")},
      {"Zm9v", bytesOf("foo")},
      {"Zm9vYg==", bytesOf("foob")},
      {"Zm9vYmE=", bytesOf("fooba")},
      {"Zm9vYmFy", bytesOf("foobar")},
      // Without padding.
      {"Zg", bytesOf("f")},
      {"Zm9vYmE", bytesOf("fooba")},
      // Every byte value, and the two characters past the letters and digits.
      {"AP8=", {0x00, 0xFF}},
      {"+/+/", {0xFB, 0xFF, 0xBF}},
      // Bits below the last byte are not checked.
      {"Zh==", bytesOf("f")},
  };
  for (const auto& c : cases) {
    const auto decoded = base64Decode(c.text);
    ASSERT_TRUE(decoded.has_value()) << c.text;
    EXPECT_EQ(*decoded, c.bytes) << c.text;
  }
}

TEST(Base64Test, RefusesWhatIsNotStandardBase64) {
  for (const char* text : {
           "Z",             // a lone last character carries no whole byte
           "Zm9vY",         // the same after whole groups
           "Zg=",           // padded but not a whole group
           "Zg===",         // too much padding
           "Z===",          // likewise
           "====",          // padding alone
           "Zg==Zg==",      // padding in the middle
           "Zm=v",          // likewise
           "Zm9v\n",        // a line break
           " Zm9v",         // white space
           "Zm9v Yg==",     // white space inside
           "-_8=",          // the URL-safe alphabet
           "Zm9v*",         // a character of no alphabet
           "Zm9v\xC3\xA9",  // a non-ASCII letter
       }) {
    EXPECT_EQ(base64Decode(text), std::nullopt) << text;
  }
  // A zero byte is a character like any other: not a terminator.
  EXPECT_EQ(base64Decode(std::string_view("Zg\0=", 4)), std::nullopt);
}

TEST(Base64Test, RoundTripsEveryLengthOfEveryByte) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // A plain encoder written here, so the decoder is checked against an
  // independent statement of the format.
  auto encode = [](const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
      std::uint32_t group = 0;
      for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < n ? bytes[i + j] : 0);
      for (std::size_t j = 0; j < 4; ++j) out += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return out;
  };
  std::vector<std::uint8_t> bytes;
  for (int length = 0; length <= 300; ++length) {
    const std::string text = encode(bytes);
    EXPECT_EQ(base64Decode(text), bytes) << "length " << length;
    std::string unpadded = text;
    while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
    EXPECT_EQ(base64Decode(unpadded), bytes) << "unpadded, length " << length;
    bytes.push_back(static_cast<std::uint8_t>((length * 37 + 11) & 0xFF));
  }
}

}  // namespace
}  // namespace engine
