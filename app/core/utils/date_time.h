// Reading the date-time texts of service records.
#pragma once

#include <optional>
#include <string_view>

#include "engine/async/event_loop.h"

namespace quibs {

// Parses an ISO-8601 date-time as the service writes it: "2024-05-01",
// "2024-05-01T10:30", "2024-05-01 10:30:15.123456", with an optional "Z" or
// "+02:00"/"-0530" zone (a blank may precede it). A space may stand in place
// of "T"; the dashes and colons may be left out (20240501T103015). Without a
// zone the time is local. Nothing for any other text.
std::optional<engine::WallTime> parseDateTime(std::string_view text);

}  // namespace quibs
