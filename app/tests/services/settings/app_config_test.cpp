/*
 * Checks how AppConfig builds its addresses from a base URL: a trailing slash is added, static
 * image paths hang off the base, and avatar URLs carry a version query only after that user's
 * avatar has been bumped.
 */
#include "services/settings/app_config.h"

#include <gtest/gtest.h>

namespace quibs {
namespace {

TEST(AppConfigTest, AddressesHangOffTheBaseAddress) {
  const AppConfig config("https://api.example.test/v1");
  // The base gets a trailing slash, and the derived paths are appended after it.
  EXPECT_EQ(config.apiBaseUrl(), "https://api.example.test/v1/");
  EXPECT_EQ(config.defaultArtworkUrl(), "https://api.example.test/v1/static/images/default_artwork.jpg");
  EXPECT_EQ(config.defaultArtworkInversedUrl(),
            "https://api.example.test/v1/static/images/default_artwork_inversed.jpg");
}

TEST(AppConfigTest, AvatarAddressCarriesAVersionOnlyAfterABump) {
  AppConfig config("https://api.example.test/v1");
  EXPECT_EQ(config.avatarUrlFor("u7"), "https://api.example.test/v1/User/Avatar?user_id=u7");
  // An empty Value gives an empty user_id rather than failing.
  EXPECT_EQ(config.avatarUrlFor(engine::Value()), "https://api.example.test/v1/User/Avatar?user_id=");
  config.bumpAvatarVersion("u7");
  // A string and a Value holding the same id bump the same counter, giving v=2. The number 42 was
  // never bumped, so its URL has no version.
  config.bumpAvatarVersion(engine::Value("u7"));
  EXPECT_EQ(config.avatarUrlFor("u7"), "https://api.example.test/v1/User/Avatar?user_id=u7&v=2");
  EXPECT_EQ(config.avatarUrlFor(42), "https://api.example.test/v1/User/Avatar?user_id=42");
  // A new AppConfig starts with no versions: they live in the instance.
  EXPECT_EQ(AppConfig("https://api.example.test/v1").avatarUrlFor("u7"),
            "https://api.example.test/v1/User/Avatar?user_id=u7")
      << "the versions are the run's";
}

TEST(AppConfigTest, TheAddressesEndWithASlash) {
  EXPECT_EQ(AppConfig::configuredApiBaseUrl().back(), '/');
  EXPECT_EQ(AppConfig::configuredWebUrl().back(), '/');
  // The web URL gets the trailing slash as well. The default constructor uses the configured web
  // URL.
  const AppConfig config("https://api.example.test", "https://web.example.test");
  EXPECT_EQ(config.webUrl(), "https://web.example.test/");
  EXPECT_EQ(AppConfig().webUrl(), AppConfig::configuredWebUrl()) << "the configured one";
}

}  // namespace
}  // namespace quibs
