/*
 * Tests that appVersion() splits the version declared in the top CMakeLists.txt into a three-part
 * version and a build number, and that joined() renders them as "version+build", or the version
 * alone when the build is empty.
 */
#include "engine/platform/app_version.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "build_path.h"

namespace engine {
namespace {

// The version the project declares (`project(quibs VERSION a.b.c.d ...)` in
// the top CMakeLists.txt), as written there.
std::string declaredVersion() {
  std::ifstream in(quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/CMakeLists.txt");
  // An unopenable file leaves the text empty, so the search below fails and an empty string is
  // returned.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(R"(project\(\s*quibs\s+VERSION\s+([0-9.]+))"))) return "";
  return match[1];
}

TEST(AppVersionTest, IsTheProjectsDeclaredVersionWithItsLastPartAsTheBuild) {
  const std::string declared = declaredVersion();
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(declared, parts, std::regex(R"((\d+\.\d+\.\d+)\.(\d+))")))
      << "the project declares major.minor.patch.build: " << declared;
  const AppVersion v = appVersion();
  EXPECT_EQ(v.version, parts[1].str());
  EXPECT_EQ(v.buildNumber, parts[2].str());
  EXPECT_EQ(v.joined(), parts[1].str() + "+" + parts[2].str());
}

TEST(AppVersionTest, JoinedIsTheVersionPlusTheBuildWhenThereIsOne) {
  const struct {
    AppVersion version;
    const char* joined;
  } cases[] = {
      {{"2.0.0", "7"}, "2.0.0+7"},
      {{"2.0.0", ""}, "2.0.0"},
      {{"10.20.30", "4000"}, "10.20.30+4000"},
  };
  // Each case's expected string is streamed so a failure names the case.
  for (const auto& c : cases) EXPECT_EQ(c.version.joined(), c.joined) << c.joined;
}

}  // namespace
}  // namespace engine
