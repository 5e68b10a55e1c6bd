/*
 * Checks that osInfo on Linux names the system "Linux" and mentions the kernel in its version
 * text.
 */
#include "engine/platform/os_info.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OsInfoTest, NamesTheSystemAndItsKernel) {
  const OsInfo info = osInfo();
  EXPECT_EQ(info.name, "Linux");
  EXPECT_NE(info.version.find("kernel "), std::string::npos) << info.version;
}

}  // namespace
}  // namespace engine
