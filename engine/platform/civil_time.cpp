/*
 * Converts between UTC calendar fields and WallTime through a signed day count since 1970-01-01,
 * at microsecond precision.
 */
#include "engine/platform/local_time.h"

#include <chrono>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// algorithm); works for any month/day by rolling over first.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Rolls excess or negative months into the year: month 13 becomes January of the next year,
  // while month 0 gives (-1)/12 = 0 and (-1)%12 = -1, so m = 0 and the branch makes it December of
  // the year before.
  y += (m - 1) / 12;
  m = (m - 1) % 12 + 1;
  if (m <= 0) {
    m += 12;
    y -= 1;
  }
  // Counts years from March, so January and February belong to the previous year and the leap day
  // ends each year.
  y -= m <= 2;
  // Floors the division for negative years so each 400-year era starts on its lower bound.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // The same flooring for negative day counts, here with 146097-day eras.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted in the year before, so they move one year forward.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

WallTime utcToWallTime(const CivilTime& f) {
  using namespace std::chrono;
  const std::int64_t days = daysFromCivil(f.year, f.month, f.day);
  const auto since = microseconds(((days * 24 + f.hour) * 60 + f.minute) * 60 * 1'000'000LL +
                                  static_cast<std::int64_t>(f.second) * 1'000'000LL + f.microsecond);
  return WallTime(duration_cast<WallTime::duration>(since));
}

CivilTime wallTimeToUtc(WallTime time) {
  using namespace std::chrono;
  const auto us = duration_cast<microseconds>(time.time_since_epoch()).count();
  // C++ division truncates toward zero, so one microsecond before the epoch gives days 0 and rest
  // -1; the correction makes that day -1 with rest 86399999999, which is 1969-12-31
  // 23:59:59.999999.
  std::int64_t days = us / 86'400'000'000LL;
  std::int64_t rest = us % 86'400'000'000LL;
  if (rest < 0) {
    rest += 86'400'000'000LL;
    days -= 1;
  }
  CivilTime f;
  civilFromDays(days, f.year, f.month, f.day);
  f.hour = static_cast<int>(rest / 3'600'000'000LL);
  f.minute = static_cast<int>(rest / 60'000'000LL % 60);
  f.second = static_cast<int>(rest / 1'000'000LL % 60);
  f.microsecond = static_cast<int>(rest % 1'000'000LL);
  return f;
}

}  // namespace engine
