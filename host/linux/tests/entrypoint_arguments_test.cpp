#include "entrypoint_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quibs_host {
namespace {

struct Case {
  const char* name;
  std::vector<const char*> argv;  // the program's own name first
  std::vector<std::string> expected;
};

class EntrypointArgumentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(EntrypointArgumentsTest, ForwardsArgumentsAfterTheProgramName) {
  const Case& c = GetParam();
  EXPECT_EQ(collectEntrypointArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

// The tests run in the C locale (nothing calls setlocale), whose encoding is
// ASCII: a byte above 0x7F that is not UTF-8 cannot be converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntrypointArgumentsTest,
    ::testing::Values(
        Case{"none", {"quibs"}, {}}, Case{"two_with_a_blank", {"quibs", "a", "b c"}, {"a", "b c"}},
        Case{"empty_keeps_its_place", {"quibs", "", "x"}, {"", "x"}},
        Case{"utf8_unchanged", {"quibs", "\xC3\xA9t\xC3\xA9", "\xE4\xB8\xAD"}, {"\xC3\xA9t\xC3\xA9", "\xE4\xB8\xAD"}},
        Case{"unconvertible_becomes_empty", {"quibs", "a", "\xE9t\xE9", "b"}, {"a", "", "b"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EntrypointArguments, NoArgumentVectorGivesNoArguments) {
  EXPECT_TRUE(collectEntrypointArguments(0, nullptr).empty());
}

}  // namespace
}  // namespace quibs_host
