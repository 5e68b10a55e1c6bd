/*
 * Tests four small text helpers: an @-prefixed username built from any value, trimming white space
 * at the end only, upper-casing the first character, and wrapping text in a direction isolate. The
 * cases include multi-byte spaces and characters, to show that the helpers work on whole
 * characters rather than single bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "services/utils/text.h"
#include "services/utils/username.h"

namespace quibs {
namespace {

TEST(AtUsernameTest, WritesExactlyOneLeadingAt) {
  struct Case {
    engine::Value input;
    std::string expected;
  };
  // After trimming, all leading "@" signs collapse into one, and an empty result gets no "@" at
  // all; a number is written as its digits.
  const Case cases[] = {
      {"abc", "@abc"},    {"@abc", "@abc"},
      {"@@abc", "@abc"},  {"  @abc  ", "@abc"},
      {"", ""},           {"@", ""},
      {"   ", ""},        {engine::Value(), ""},
      {"@ abc", "@ abc"},                                        // the blank after a removed "@" stays
      {42, "@42"},        {"\xC2\xA0@abc\xE3\x80\x80", "@abc"},  // no-break and ideographic spaces trimmed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(atUsername(c.input), c.expected) << c.input.toText();
  }
}

TEST(TrimTrailingWhitespaceTest, RemovesWhiteSpaceAtTheEndOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"  words  ", "  words"},           {"line\n\t ", "line"}, {"no space", "no space"}, {"   ", ""}, {"", ""},
      {"end\xC2\xA0\xE3\x80\x80", "end"},  // no-break and ideographic spaces
      {"\xC2\xA0start", "\xC2\xA0start"},  // leading white space stays
      {"caf\xC3\xA9 ", "caf\xC3\xA9"},     // a letter ending in 0xA9 is not a space
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(trimTrailingWhitespace(input), expected) << input;
  }
}

TEST(CapitalizeTest, UpperCasesOnlyTheFirstCharacter) {
  EXPECT_EQ(capitalize("like"), "Like");
  EXPECT_EQ(capitalize("played"), "Played");
  EXPECT_EQ(capitalize(""), "");
  // Only the first character changes, and the rest keeps its case as given.
  EXPECT_EQ(capitalize("fRANÇAIS"), "FRANÇAIS");
  EXPECT_EQ(capitalize("français"), "Français");
  EXPECT_EQ(capitalize("русский"), "Русский");
  EXPECT_EQ(capitalize("日本語"), "日本語");
  EXPECT_EQ(capitalize("\xF0\x9D\x90\x9A"
                       "bc"),
            "\xF0\x9D\x90\x9A"
            "bc");  // outside the BMP: unchanged
}

TEST(IsolateDirectionTest, WrapsInAFirstStrongIsolate) {
  // U+2068 and U+2069 are Unicode's first-strong isolate and pop-directional-isolate marks; an
  // empty text gets neither.
  EXPECT_EQ(isolateDirection("@ann"), "\u2068@ann\u2069");
  EXPECT_EQ(isolateDirection("سارة"), "\u2068سارة\u2069");
  EXPECT_EQ(isolateDirection(""), "");
}

}  // namespace
}  // namespace quibs
