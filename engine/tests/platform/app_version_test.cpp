#include "engine/platform/app_version.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AppVersionTest, ComesFromTheProjectVersion) {
  const AppVersion v = appVersion();
  EXPECT_EQ(v.version, "1.0.1");
  EXPECT_EQ(v.buildNumber, "174");
  EXPECT_EQ(v.joined(), "1.0.1+174");
}

TEST(AppVersionTest, JoinedWithoutBuildIsTheVersionAlone) {
  EXPECT_EQ((AppVersion{"2.0.0", ""}).joined(), "2.0.0");
}

}  // namespace
}  // namespace engine
