/*
 * Checks that osInfo names the system Windows and gives a version of a form such as 1.2 (build 3).
 */
#include "engine/platform/os_info.h"

#include <gtest/gtest.h>

#include <regex>

namespace engine {
namespace {

TEST(WindowsOsInfoTest, NamesTheSystemAndItsVersion) {
  const OsInfo info = osInfo();
  EXPECT_EQ(info.name, "Windows");
  EXPECT_TRUE(std::regex_match(info.version, std::regex(R"(\d+\.\d+ \(build \d+\))"))) << info.version;
}

}  // namespace
}  // namespace engine
