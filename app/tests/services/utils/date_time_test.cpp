/*
 * Tests parsing and writing of date-time texts, comparing against times built from civil fields
 * with the engine's UTC and local converters, so the expectations hold in whatever time zone the
 * tests run. Texts with a zone are read as instants, texts without one as local time, and anything
 * else gives no value. Writing gives UTC with milliseconds, and the day-month form is written in
 * the local time with a language's short month name.
 */
#include "services/utils/date_time.h"

#include <gtest/gtest.h>

#include "engine/platform/local_time.h"

namespace quibs {
namespace {

using engine::CivilTime;

TEST(ParseDateTimeTest, ReadsZonedTextsAsInstants) {
  // The seventh CivilTime field counts microseconds, as the case with nine fraction digits below
  // shows.
  const auto expected = engine::utcToWallTime(CivilTime{2024, 5, 1, 10, 30, 15, 0});
  // Every text is the same instant: 12:30:15 at +02:00 is 10:30:15 UTC, 05:00:15 at -0530 adds
  // 5h30m to reach it, and the basic form and a lower-case zone after a space read the same.
  const char* same[] = {
      "2024-05-01T10:30:15Z",     "2024-05-01 10:30:15Z", "2024-05-01T12:30:15+02:00",
      "2024-05-01T05:00:15-0530", "20240501T103015Z",     "2024-05-01T10:30:15 z",
  };
  for (const char* text : same) {
    EXPECT_EQ(parseDateTime(text), expected) << text;
  }
  // Fraction digits beyond microseconds are dropped: .123456789 becomes 123456.
  EXPECT_EQ(parseDateTime("2024-05-01T10:30:15.123456789Z"),
            engine::utcToWallTime(CivilTime{2024, 5, 1, 10, 30, 15, 123456}));
}

TEST(ParseDateTimeTest, TextWithoutZoneIsLocalTime) {
  EXPECT_EQ(parseDateTime("2024-05-01 10:30"), engine::localToWallTime(CivilTime{2024, 5, 1, 10, 30, 0, 0}));
  EXPECT_EQ(parseDateTime("2024-05-01"), engine::localToWallTime(CivilTime{2024, 5, 1, 0, 0, 0, 0}));
}

TEST(ParseDateTimeTest, RejectsOtherTexts) {
  // Rejected: a month without its leading zero, a bare T, a dangling offset sign, an unknown
  // separator, a dot without digits, trailing words and a two-digit year.
  for (const char* text : {"", "yesterday", "2024-5-1", "2024-05-01T", "2024-05-01T10:30:15+", "2024-05-01X10:30",
                           "2024-05-01T10:30:15.Z", "2024-05-01T10:30:15Z trailing", "24-05-01"}) {
    EXPECT_FALSE(parseDateTime(text).has_value()) << text;
  }
}

TEST(ToUtcIso8601Test, WritesUtcWithMillisecondsAndReadsBack) {
  const auto time = engine::utcToWallTime(CivilTime{2026, 1, 1, 9, 5, 3, 42999});
  // 42999 microseconds is written as .042: the output is cut to milliseconds, not rounded, so
  // reading it back gives 42000.
  EXPECT_EQ(toUtcIso8601(time), "2026-01-01T09:05:03.042Z");
  EXPECT_EQ(parseDateTime(toUtcIso8601(time)), engine::utcToWallTime(CivilTime{2026, 1, 1, 9, 5, 3, 42000}));
  EXPECT_EQ(toUtcIso8601(engine::utcToWallTime(CivilTime{1999, 12, 31, 23, 59, 59, 0})), "1999-12-31T23:59:59.000Z");
}

TEST(FormatDayMonthTimeTest, WritesTheLocalDayShortMonthAndTime) {
  const auto at = [](int month, int day, int hour, int minute) {
    return engine::localToWallTime(CivilTime{2026, month, day, hour, minute, 0, 0});
  };
  EXPECT_EQ(formatDayMonthTime(at(3, 3, 9, 5), "en"), "3 Mar, 09:05");
  EXPECT_EQ(formatDayMonthTime(at(12, 31, 23, 59), "en"), "31 Dec, 23:59");
  EXPECT_EQ(formatDayMonthTime(at(5, 1, 0, 0), "ru"), "1 мая, 00:00");
  EXPECT_EQ(formatDayMonthTime(at(10, 14, 18, 30), "ja"), "14 10月, 18:30");
  EXPECT_EQ(formatDayMonthTime(at(1, 2, 7, 0), "xx"), "2 Jan, 07:00") << "another language reads as English";
}

}  // namespace
}  // namespace quibs
