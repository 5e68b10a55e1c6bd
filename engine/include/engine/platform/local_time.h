// Calendar fields in the system's local time zone and in UTC.
#pragma once

#include <cstdint>

#include "engine/async/event_loop.h"
#include "engine/export.h"

namespace engine {

// A date and time of day on the proleptic Gregorian calendar. WallTime counts
// nanoseconds, so instants stay within about 290 years of 1970.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The instant at which the UTC clock shows `fields`. Fields out of range roll
// over (month 13 is January of the next year).
ENGINE_API WallTime utcToWallTime(const CivilTime& fields);
ENGINE_API CivilTime wallTimeToUtc(WallTime time);

// The same in the system's local time zone. A local time that does not exist
// or exists twice (around daylight-saving changes) resolves as the C library
// does.
ENGINE_API WallTime localToWallTime(const CivilTime& fields);
ENGINE_API CivilTime wallTimeToLocal(WallTime time);

}  // namespace engine
