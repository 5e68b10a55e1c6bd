// Text helpers the service reads parameters with.
#include <gtest/gtest.h>

#include "util/text.h"

namespace quibs_service {
namespace {

TEST(TextTest, Utf8Validity) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"Привет, 世界 🙂", true},
      {"\xC3\x28", false},          // a lead byte without its continuation
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF0\x9F\x99", false},      // cut short
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(validUtf8(c.text), c.valid) << c.text;
}

TEST(TextTest, NumbersListsAndPrefixes) {
  EXPECT_EQ(parseInt("15"), 15);
  EXPECT_EQ(parseInt("+3"), 3);
  EXPECT_EQ(parseInt("-2"), -2);
  EXPECT_FALSE(parseInt("1.5"));
  EXPECT_FALSE(parseInt(""));
  EXPECT_FALSE(parseInt("99999999999999999999"));
  EXPECT_EQ(splitList(" 1, ,2 ,,3 ", ','), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(utf8Prefix("Привет", 3), "При");
  EXPECT_EQ(utf8Length("Привет"), 6u);
  EXPECT_TRUE(containsFolded("Morning Walk", "WALK"));
}

}  // namespace
}  // namespace quibs_service
