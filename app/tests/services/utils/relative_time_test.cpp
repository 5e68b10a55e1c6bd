/*
 * Tests the short English age of a timestamp: the loop's wall clock is fixed, and each timestamp
 * is written that many seconds before it. The cases sit just below and just at each unit's
 * threshold, from now through minutes, hours, days and weeks up to years. A missing, empty or
 * unreadable timestamp gives an empty text.
 */
#include "services/utils/relative_time.h"

#include <gtest/gtest.h>

#include "engine/platform/local_time.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;

TEST(RelativeTimeTest, EnglishAgesAtTheirExclusiveThresholds) {
  engine::EventLoop loop(engine::ClockKind::manual);
  const auto now = engine::utcToWallTime({2026, 3, 10, 12, 0, 0, 0});
  // Fixes now on the loop, so each age is measured from this one instant.
  loop.setWallTime(now);
  auto ago = [&](engine::WallTime::duration d) {
    const auto t = engine::wallTimeToUtc(now - d);
    char text[40];
    // Whole seconds with a Z suffix; every age in the table is whole seconds.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return relativeTime(S(), std::string_view(text));
  };
  struct Case {
    engine::WallTime::duration age;
    const char* expected;
  };
  // Each unit starts exactly at its threshold: 59s is still now and 60s is 1m, a time 30s ahead
  // also reads now, 6d23h is 6d, 364 days is 52w and 365 days is 1y.
  const Case cases[] = {
      {-30s, "now"},   {59s, "now"},         {60s, "1m"},       {59min + 59s, "59m"},
      {60min, "1h"},   {23h + 59min, "23h"}, {24h, "1d"},       {6 * 24h + 23h, "6d"},
      {7 * 24h, "1w"}, {364 * 24h, "52w"},   {365 * 24h, "1y"}, {730 * 24h, "2y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ago(c.age), c.expected) << std::chrono::duration_cast<std::chrono::seconds>(c.age).count();
  }
}

TEST(RelativeTimeTest, MissingOrUnreadableTimestampsGiveNothing) {
  engine::EventLoop loop(engine::ClockKind::manual);
  EXPECT_EQ(relativeTime(S(), std::nullopt), "");
  EXPECT_EQ(relativeTime(S(), std::string_view("")), "");
  EXPECT_EQ(relativeTime(S(), std::string_view("yesterday")), "");
}

}  // namespace
}  // namespace quibs
