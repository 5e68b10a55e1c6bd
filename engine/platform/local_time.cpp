/*
 * Converts between calendar fields in local time and wall-clock instants through the OS's
 * C-library wrappers, carrying microseconds beside the whole seconds.
 */
#include "engine/platform/local_time.h"

#include <chrono>

#include "platform/local_time_internal.h"

namespace engine {

WallTime localToWallTime(const CivilTime& f) {
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0.
  fields.tm_year = f.year - 1900;
  fields.tm_mon = f.month - 1;
  fields.tm_mday = f.day;
  fields.tm_hour = f.hour;
  fields.tm_min = f.minute;
  fields.tm_sec = f.second;
  // -1 leaves daylight saving to the library, which also normalises out-of-range fields.
  fields.tm_isdst = -1;
  const std::int64_t seconds = secondsOfLocalFields(fields);
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::seconds(seconds) +
                                                                 std::chrono::microseconds(f.microsecond)));
}

CivilTime wallTimeToLocal(WallTime time) {
  using namespace std::chrono;
  const auto us = duration_cast<microseconds>(time.time_since_epoch()).count();
  // Division truncates toward zero, so negative times are corrected below: -1'500'000 µs gives -1
  // and -500000, then -2 and 500000.
  std::int64_t seconds = us / 1'000'000LL;
  std::int64_t micro = us % 1'000'000LL;
  if (micro < 0) {
    micro += 1'000'000LL;
    seconds -= 1;
  }
  const std::tm fields = localFieldsOfSeconds(seconds);
  CivilTime f;
  f.year = fields.tm_year + 1900;
  f.month = fields.tm_mon + 1;
  f.day = fields.tm_mday;
  f.hour = fields.tm_hour;
  f.minute = fields.tm_min;
  f.second = fields.tm_sec;
  f.microsecond = static_cast<int>(micro);
  return f;
}

}  // namespace engine
