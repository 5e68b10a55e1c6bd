// UTF-8 ⇄ UTF-16 offsets.
#include "engine/text/utf_offsets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UtfOffsetsTest, ConvertsAcrossOneToFourByteCharacters) {
  // "a" (1 byte, 1 unit), "é" (2, 1), "中" (3, 1), "😀" (4, 2).
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
  struct Case {
    std::size_t utf8, utf16;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{6, 3}, Case{10, 5}, Case{11, 6}}) {
    EXPECT_EQ(utf16OffsetOf(text, c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf8OffsetOf(text, c.utf16), c.utf8) << c.utf16;
  }
  EXPECT_EQ(utf16Length(text), 6u);
}

TEST(UtfOffsetsTest, OffsetsInsideACharacterOrPastTheEnd) {
  const std::string text = "\xF0\x9F\x98\x80";  // one surrogate pair
  EXPECT_EQ(utf16OffsetOf(text, 2), 0u);        // inside: counts from its start
  EXPECT_EQ(utf8OffsetOf(text, 1), 0u);         // between the halves
  EXPECT_EQ(utf8OffsetOf(text, 99), 4u);
  EXPECT_EQ(utf16OffsetOf(text, 99), 2u);
}

}  // namespace
}  // namespace engine
