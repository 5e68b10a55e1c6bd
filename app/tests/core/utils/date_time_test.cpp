/*
 * Checks parseDateTime: texts with Z or a numeric offset, in extended or basic form, map to one
 * UTC instant, as 12:30+02:00 and 05:00-0530 both equal 10:30Z. Nine fraction digits keep six,
 * texts without a zone are read as local time, and malformed texts give an empty optional.
 */
#include "core/utils/date_time.h"

#include <gtest/gtest.h>

#include "engine/platform/local_time.h"

namespace quibs {
namespace {

using engine::CivilTime;

TEST(ParseDateTimeTest, ReadsZonedTextsAsInstants) {
  const auto expected = engine::utcToWallTime(CivilTime{2024, 5, 1, 10, 30, 15, 0});
  const char* same[] = {
      "2024-05-01T10:30:15Z", "2024-05-01 10:30:15Z", "2024-05-01T12:30:15+02:00",
      "2024-05-01T05:00:15-0530", "20240501T103015Z", "2024-05-01T10:30:15 z",
  };
  for (const char* text : same) {
    EXPECT_EQ(parseDateTime(text), expected) << text;
  }
  EXPECT_EQ(parseDateTime("2024-05-01T10:30:15.123456789Z"),
            engine::utcToWallTime(CivilTime{2024, 5, 1, 10, 30, 15, 123456}));
}

TEST(ParseDateTimeTest, TextWithoutZoneIsLocalTime) {
  EXPECT_EQ(parseDateTime("2024-05-01 10:30"), engine::localToWallTime(CivilTime{2024, 5, 1, 10, 30, 0, 0}));
  EXPECT_EQ(parseDateTime("2024-05-01"), engine::localToWallTime(CivilTime{2024, 5, 1, 0, 0, 0, 0}));
}

TEST(ParseDateTimeTest, RejectsOtherTexts) {
  // Each rejected text breaks one rule: unpadded fields, an empty time, offset or fraction, a
  // wrong separator, trailing words or a two-digit year.
  for (const char* text : {"", "yesterday", "2024-5-1", "2024-05-01T", "2024-05-01T10:30:15+", "2024-05-01X10:30",
                           "2024-05-01T10:30:15.Z", "2024-05-01T10:30:15Z trailing", "24-05-01"}) {
    EXPECT_FALSE(parseDateTime(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace quibs
