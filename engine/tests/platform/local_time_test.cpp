/*
 * Tests conversions between CivilTime fields and wall-clock time points, both in UTC and in the
 * local zone.
 */
#include "engine/platform/local_time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

TEST(LocalTimeTest, UtcFieldsRoundTripAndRollOver) {
  // The cases cover the epoch, a leap day, a moment just before the epoch and a far year. The last
  // field must survive the round trip too.
  const CivilTime cases[] = {{1970, 1, 1, 0, 0, 0, 0},
                             {2000, 2, 29, 23, 59, 59, 999999},
                             {1969, 12, 31, 12, 0, 0, 5},
                             {2200, 3, 1, 1, 2, 3, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(wallTimeToUtc(utcToWallTime(c)), c);
  }
  // One day after the epoch is 24 hours since it, and month 13 of 2024 rolls over to January 2025.
  EXPECT_EQ(utcToWallTime({1970, 1, 2, 0, 0, 0, 0}).time_since_epoch(), std::chrono::hours(24));
  EXPECT_EQ(utcToWallTime({2024, 13, 1, 0, 0, 0, 0}), utcToWallTime({2025, 1, 1, 0, 0, 0, 0}));
}

TEST(LocalTimeTest, LocalFieldsRoundTrip) {
  const CivilTime noon{2024, 7, 15, 12, 0, 0, 250};
  EXPECT_EQ(wallTimeToLocal(localToWallTime(noon)), noon);
}

}  // namespace
}  // namespace engine
