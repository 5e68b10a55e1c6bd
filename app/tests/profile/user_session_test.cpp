/*
 * Checks UserSession's static helpers with table-driven cases, each failing row reported with its
 * input. parseUserAgent maps a user-agent string to a device label and a platform. fromJson builds
 * a session from a record: text id, device and platform from "ua", address, parsed last-active
 * time, current flag, and a location joined from city and country.
 */
#include "profile/user_session.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "services/utils/date_time.h"

namespace quibs {
namespace {

using engine::Value;

TEST(UserSessionTest, UserAgentGivesDeviceAndPlatform) {
  struct Case {
    const char* userAgent;
    const char* device;
    const char* platform;
  };
  // Browser and OS labels are joined by `bullet` with a space on each side.
  const char* const bullet = " \xE2\x80\xA2 ";
  const std::string chromeOnWindows = std::string("Chrome") + bullet + "Windows";
  const std::string edgeOnWindows = std::string("Edge") + bullet + "Windows";
  const std::string operaOnLinux = std::string("Opera") + bullet + "Linux";
  const std::string safariOnIos = std::string("Safari") + bullet + "iOS";
  const std::string firefoxOnMac = std::string("Firefox") + bullet + "macOS";
  const std::string chromeOnAndroid = std::string("Chrome") + bullet + "Android";
  // The app's own parenthesised tag decides the device and a non-Web platform; when two appear,
  // the iOS one wins. Other strings give "browser, bullet, OS" on Web, and a later, more specific
  // browser token beats an earlier generic one. Matching is case-sensitive, so the lowercase row
  // is unknown.
  const Case cases[] = {
      {"Quibs (iOS) 1.2", "iPhone / iPad", "iOS"},
      {"Mozilla/5.0 (Linux; Android 14) Chrome/120 Quibs (Android)", "Android", "Android"},
      {"Quibs (Web) Chrome/120", "Quibs Web", "Web"},
      {"Quibs (iOS) Quibs (Android)", "iPhone / iPad", "iOS"},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36",
       chromeOnWindows.c_str(), "Web"},
      {"Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 Chrome/120.0 Safari/537.36 Edg/120.0", edgeOnWindows.c_str(),
       "Web"},
      {"Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36 OPR/106.0", operaOnLinux.c_str(), "Web"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) Version/17.0 Mobile Safari/604.1", safariOnIos.c_str(),
       "Web"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14.1; rv:121.0) Gecko/20100101 Firefox/121.0", firefoxOnMac.c_str(),
       "Web"},
      {"Mozilla/5.0 (Linux; Android 14) Chrome/120.0 Mobile Safari/537.36", chromeOnAndroid.c_str(), "Web"},
      {"Quibs", "Unknown device", "Web"},
      {"", "Unknown device", "Web"},
      {"curl/8.0 (Windows)", "Windows", "Web"},
      {"Firefox/121.0", "Firefox", "Web"},
      {"chrome windows", "Unknown device", "Web"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserSession::parseUserAgent(c.userAgent), std::make_pair(std::string(c.device), std::string(c.platform)))
        << c.userAgent;
  }
}

TEST(UserSessionTest, LocationJoinsTheNonEmptyParts) {
  struct Case {
    const char* record;
    std::optional<std::string> location;
  };
  // An empty or null part counts as missing; with both missing there is no location at all.
  const Case cases[] = {
      {R"({"city":"Lisbon","country":"Portugal"})", "Lisbon, Portugal"},
      {R"({"city":"Lisbon"})", "Lisbon"},
      {R"({"city":"","country":"Portugal"})", "Portugal"},
      {R"({"city":null,"country":""})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserSession::fromJson(engine::parseJson(c.record)).location, c.location) << c.record;
  }
}

TEST(UserSessionTest, FieldsOfARecord) {
  // A manual-clock event loop stays alive while the records' times are parsed.
  engine::EventLoop loop{engine::ClockKind::manual};
  const UserSession full = UserSession::fromJson(engine::parseJson(
      R"json({"id":42,"ua":"Quibs (Android)","ip":"203.0.113.9","last_active":"2024-05-01 10:30:00","is_current":true})json"));
  // A numeric id is kept as its text, "42".
  EXPECT_EQ(full.id, "42");
  EXPECT_EQ(full.deviceName, "Android");
  EXPECT_EQ(full.platform, "Android");
  EXPECT_EQ(full.ip, "203.0.113.9");
  // The space-separated last_active equals the same time written with "T".
  EXPECT_EQ(full.lastActive, parseDateTime("2024-05-01T10:30:00"));
  EXPECT_TRUE(full.lastActive.has_value());
  EXPECT_TRUE(full.isCurrent);

  const UserSession bare =
      UserSession::fromJson(engine::parseJson(R"({"last_active":"yesterday","is_current":"true"})"));
  // A missing id becomes the text "null".
  EXPECT_EQ(bare.id, "null");
  EXPECT_EQ(bare.deviceName, "Unknown device");
  EXPECT_EQ(bare.platform, "Web");
  EXPECT_EQ(bare.ip, "");
  // Text that is not a date leaves lastActive empty instead of failing.
  EXPECT_FALSE(bare.lastActive.has_value());
  // Only a JSON boolean true marks the current session; the string "true" does not.
  EXPECT_FALSE(bare.isCurrent);
}

}  // namespace
}  // namespace quibs
