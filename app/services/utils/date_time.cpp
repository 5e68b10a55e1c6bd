#include "services/utils/date_time.h"

#include <cstdio>

#include "engine/platform/local_time.h"

namespace quibs {
namespace {

// A cursor over the text with the few matchers the grammar needs.
struct Cursor {
  std::string_view s;
  std::size_t pos = 0;

  bool atEnd() const { return pos == s.size(); }
  bool eat(char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool eatAny(std::string_view set) {
    if (pos < s.size() && set.find(s[pos]) != std::string_view::npos) {
      ++pos;
      return true;
    }
    return false;
  }
  bool isDigit() const { return pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; }
  // Exactly `n` digits.
  std::optional<int> digits(int n) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
      if (!isDigit()) return std::nullopt;
      value = value * 10 + (s[pos++] - '0');
    }
    return value;
  }
};

// One attempt with a year of exactly `yearDigits` digits.
std::optional<engine::WallTime> parseWithYearDigits(std::string_view text, int yearDigits) {
  Cursor c{text};
  engine::CivilTime f;

  int sign = 1;
  if (c.eat('-')) {
    sign = -1;
  } else {
    c.eat('+');
  }
  auto year = c.digits(yearDigits);
  if (!year) return std::nullopt;
  f.year = sign * *year;
  c.eat('-');
  auto month = c.digits(2);
  if (!month) return std::nullopt;
  c.eat('-');
  auto day = c.digits(2);
  if (!day) return std::nullopt;
  f.month = *month;
  f.day = *day;

  bool utc = false;
  int offsetMinutes = 0;
  if (c.eatAny(" T")) {
    auto hour = c.digits(2);
    if (!hour) return std::nullopt;
    f.hour = *hour;
    const std::size_t beforeMinutes = c.pos;
    c.eat(':');
    if (auto minute = c.digits(2)) {
      f.minute = *minute;
      const std::size_t beforeSeconds = c.pos;
      c.eat(':');
      if (auto second = c.digits(2)) {
        f.second = *second;
        if (c.eatAny(".,")) {
          if (!c.isDigit()) return std::nullopt;
          int micro = 0;
          int count = 0;
          while (c.isDigit()) {
            if (count < 6) micro = micro * 10 + (c.s[c.pos] - '0');
            ++count;
            ++c.pos;
          }
          for (; count < 6; ++count) micro *= 10;
          f.microsecond = micro;
        }
      } else {
        c.pos = beforeSeconds;
      }
    } else {
      c.pos = beforeMinutes;
    }
    // Zone.
    const std::size_t beforeZone = c.pos;
    c.eat(' ');
    if (c.eatAny("zZ")) {
      utc = true;
    } else if (c.pos < c.s.size() && (c.s[c.pos] == '+' || c.s[c.pos] == '-')) {
      const int zoneSign = c.s[c.pos++] == '-' ? -1 : 1;
      auto zh = c.digits(2);
      if (!zh) return std::nullopt;
      int zm = 0;
      const std::size_t beforeZoneMinutes = c.pos;
      c.eat(':');
      if (auto m = c.digits(2)) {
        zm = *m;
      } else {
        c.pos = beforeZoneMinutes;
      }
      utc = true;
      offsetMinutes = zoneSign * (*zh * 60 + zm);
    } else {
      c.pos = beforeZone;
    }
  }
  if (!c.atEnd()) return std::nullopt;

  if (!utc) return engine::localToWallTime(f);
  return engine::utcToWallTime(f) - std::chrono::minutes(offsetMinutes);
}

}  // namespace

std::optional<engine::WallTime> parseDateTime(std::string_view text) {
  // The year takes 4 to 6 digits; with the separators left out only the
  // whole text tells how many, so try the longest first.
  for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
    if (auto time = parseWithYearDigits(text, yearDigits)) return time;
  }
  return std::nullopt;
}

std::string toUtcIso8601(engine::WallTime time) {
  const engine::CivilTime f = engine::wallTimeToUtc(time);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", f.year, f.month, f.day, f.hour, f.minute,
                f.second, f.microsecond / 1000);
  return text;
}

}  // namespace quibs
