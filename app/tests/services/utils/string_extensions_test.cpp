#include "services/utils/string_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quibs {
namespace {

TEST(StringExtensionsTest, CapitalizeUpperCasesTheFirstCharacterOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"like", "Like"},
      {"played", "Played"},
      {"bookmark", "Bookmark"},
      {"share", "Share"},
      {"Like", "Like"},
      {"lIKE", "LIKE"},
      {"1like", "1like"},
      {" like", " like"},
      {"é", "É"},
      {"\xC3\x9F"
       "a",
       "SSa"},  // ß: the full mapping
      {"\xEF\xAC\x80"
       "x",
       "FFx"},  // the ff ligature
      {"\xC7\x86"
       "emal",
       "\xC7\x84"
       "emal"},  // dž: upper case, not title case
      {"\xF0\x90\x90\xA8"
       "x",
       "\xF0\x90\x90\xA8"
       "x"},  // a Deseret letter: a UTF-16 pair, left as it is
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StringExtensions::capitalize(text), expected) << text;
}

}  // namespace
}  // namespace quibs
