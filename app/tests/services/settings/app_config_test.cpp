#include "services/settings/app_config.h"

#include <gtest/gtest.h>

namespace quibs {
namespace {

class AppConfigTest : public ::testing::Test {
 protected:
  AppConfigTest() {
    const std::string base = "https://api.example.test/v1";
    AppConfig::setApiBaseUrlForTesting(&base);
    AppConfig::resetAvatarVersionsForTesting();
  }
  ~AppConfigTest() override {
    AppConfig::setApiBaseUrlForTesting(nullptr);
    AppConfig::resetAvatarVersionsForTesting();
  }
};

TEST_F(AppConfigTest, AddressesHangOffTheBaseAddress) {
  EXPECT_EQ(AppConfig::apiBaseUrl(), "https://api.example.test/v1/");
  EXPECT_EQ(AppConfig::defaultArtworkUrl(), "https://api.example.test/v1/static/images/default_artwork.jpg");
  EXPECT_EQ(AppConfig::defaultArtworkInversedUrl(),
            "https://api.example.test/v1/static/images/default_artwork_inversed.jpg");
}

TEST_F(AppConfigTest, AvatarAddressCarriesAVersionOnlyAfterABump) {
  EXPECT_EQ(AppConfig::avatarUrlFor("u7"), "https://api.example.test/v1/User/Avatar?user_id=u7");
  EXPECT_EQ(AppConfig::avatarUrlFor(engine::Value()), "https://api.example.test/v1/User/Avatar?user_id=");
  AppConfig::bumpAvatarVersion("u7");
  AppConfig::bumpAvatarVersion(engine::Value("u7"));
  EXPECT_EQ(AppConfig::avatarUrlFor("u7"), "https://api.example.test/v1/User/Avatar?user_id=u7&v=2");
  EXPECT_EQ(AppConfig::avatarUrlFor(42), "https://api.example.test/v1/User/Avatar?user_id=42");
}

TEST(AppConfigWebUrl, TheWebAddressEndsWithASlash) {
  EXPECT_EQ(AppConfig::webUrl().back(), '/') << "the configured one";
  const std::string web = "https://web.example.test";
  AppConfig::setWebUrlForTesting(&web);
  EXPECT_EQ(AppConfig::webUrl(), "https://web.example.test/");
  AppConfig::setWebUrlForTesting(nullptr);
  EXPECT_NE(AppConfig::webUrl(), "https://web.example.test/");
}

}  // namespace
}  // namespace quibs
