// Reading the date-time texts of service records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/event_loop.h"

namespace quibs {

// Parses an ISO-8601 date-time as the service writes it: "2024-05-01",
// "2024-05-01T10:30", "2024-05-01 10:30:15.123456", with an optional "Z" or
// "+02:00"/"-0530" zone (a blank may precede it). A space may stand in place
// of "T"; the dashes and colons may be left out (20240501T103015). Without a
// zone the time is local. Nothing for any other text.
std::optional<engine::WallTime> parseDateTime(std::string_view text);

// `time` in UTC as ISO-8601 text with milliseconds: "2026-01-01T09:05:03.042Z"
// (truncated to the millisecond). parseDateTime reads it back.
std::string toUtcIso8601(engine::WallTime time);

// `time` in local time as "d MMM, HH:mm" ("3 Mar, 09:05"): the day without
// a leading zero, the month's short name in `languageCode` (one of the
// interface's languages; any other reads as English), the 24-hour time.
std::string formatDayMonthTime(engine::WallTime time, std::string_view languageCode);

}  // namespace quibs
