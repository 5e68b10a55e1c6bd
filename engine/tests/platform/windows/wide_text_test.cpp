/*
 * Checks that widen and narrow convert between UTF-8 and UTF-16 both ways, keep empty text empty,
 * replace an invalid byte or a lone surrogate with U+FFFD, and that errorText falls back to "error
 * N" only for a code without a message.
 */
#include "engine/platform/wide_text.h"

#include <gtest/gtest.h>

namespace engine::windows {
namespace {

TEST(WideTextTest, Utf8AndUtf16RoundTripAndBadBytesBecomeReplacements) {
  const std::string text = "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";  // Zoë 日本 😀
  const std::wstring wide = widen(text);
  EXPECT_EQ(wide, L"Zo\u00EB \u65E5\u672C \U0001F600");
  EXPECT_EQ(narrow(wide), text);
  EXPECT_EQ(widen(""), L"");
  EXPECT_EQ(narrow(L""), "");
  EXPECT_EQ(widen("a\xFF"
                  "b"),
            L"a\uFFFDb");
  EXPECT_EQ(narrow(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(WideTextTest, ErrorTextIsTheSystemsMessage) {
  EXPECT_NE(errorText(ERROR_FILE_NOT_FOUND), "error 2");
  EXPECT_EQ(errorText(0x2FFFFFFF), "error 805306367");
}

}  // namespace
}  // namespace engine::windows
