/*
 * Parses date-time texts in an ISO-8601-like grammar into a WallTime. It also writes a WallTime as
 * UTC text with milliseconds, and formats a local "day month, hh:mm" for a language. parseDateTime
 * tries parseWithYearDigits with 6, 5 and then 4 year digits, and each attempt walks a Cursor over
 * the text. A text without a zone is read as local time; a Z or a numeric offset is read as UTC
 * shifted by that offset.
 */
#include "services/utils/date_time.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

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
    // Reads exactly n digits. On a shortfall it returns nothing but leaves pos past the digits it
    // did take, so callers that go on must reset pos themselves.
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

  // The sign applies to the year only: "-0044" gives year -44.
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
  // The time part follows a space or a "T". The hour is required; minutes and seconds are
  // optional, and their colons are too.
  if (c.eatAny(" T")) {
    auto hour = c.digits(2);
    if (!hour) return std::nullopt;
    f.hour = *hour;
    // If no minute digits follow, pos goes back before any ":" that was eaten alone. The end check
    // then rejects a text such as "…T12:".
    const std::size_t beforeMinutes = c.pos;
    c.eat(':');
    if (auto minute = c.digits(2)) {
      f.minute = *minute;
      const std::size_t beforeSeconds = c.pos;
      c.eat(':');
      if (auto second = c.digits(2)) {
        f.second = *second;
        // A fraction needs at least one digit after "." or ",". Only the first six digits count
        // and fewer are padded: ".5" gives 500000 microseconds and ".1234567" gives 123456.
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
      // With no zone, a space that was eaten is given back, so a trailing space fails the end
      // check.
      c.pos = beforeZone;
    }
  }
  // Any text left over fails this attempt, which lets parseDateTime try a shorter year.
  if (!c.atEnd()) return std::nullopt;

  if (!utc) return engine::localToWallTime(f);
  // The fields are read as UTC and the offset is then subtracted: 10:00+02:00 becomes 08:00 UTC,
  // and 10:00-05:00 becomes 15:00 UTC.
  return engine::utcToWallTime(f) - std::chrono::minutes(offsetMinutes);
}

}  // namespace

std::optional<engine::WallTime> parseDateTime(std::string_view text) {
  // The year takes 4 to 6 digits; with the separators left out only the
  // whole text tells how many, so try the longest first.
  for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
    // For "20240131", a 6- or 5-digit year leaves the day short, so only 4 digits succeed. For
    // "2024-01-31", the 6- and 5-digit tries stop at the "-".
    if (auto time = parseWithYearDigits(text, yearDigits)) return time;
  }
  return std::nullopt;
}

std::string toUtcIso8601(engine::WallTime time) {
  const engine::CivilTime f = engine::wallTimeToUtc(time);
  char text[40];
  // Microseconds are cut to milliseconds, not rounded: 123456 gives ".123".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", f.year, f.month, f.day, f.hour, f.minute,
                f.second, f.microsecond / 1000);
  return text;
}

namespace {

using MonthNames = std::array<const char*, 12>;

// The months' short names as each language writes them inside a date.
const MonthNames& monthNames(std::string_view language) {
  static const std::pair<std::string_view, MonthNames> kTable[] = {
      {"ar",
       {"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"}},
      {"de", {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."}},
      {"es", {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"}},
      {"fr", {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."}},
      {"hi", {"जन॰", "फ़र॰", "मार्च", "अप्रैल", "मई", "जून", "जुल॰", "अग॰", "सित॰", "अक्तू॰", "नव॰", "दिस॰"}},
      {"it", {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"}},
      {"ja", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
      {"ko", {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"}},
      {"pl", {"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"}},
      {"pt", {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez."}},
      {"ru", {"янв.", "февр.", "мар.", "апр.", "мая", "июн.", "июл.", "авг.", "сент.", "окт.", "нояб.", "дек."}},
      {"tr", {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"}},
      {"uk", {"січ.", "лют.", "бер.", "квіт.", "трав.", "черв.", "лип.", "серп.", "вер.", "жовт.", "лист.", "груд."}},
      {"zh", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
  };
  static const MonthNames kEnglish = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Codes must match exactly, so a code with a region part, such as "pt-BR", gets the English
  // names.
  for (const auto& [code, names] : kTable) {
    if (code == language) return names;
  }
  return kEnglish;
}

}  // namespace

std::string formatDayMonthTime(engine::WallTime time, std::string_view languageCode) {
  const engine::CivilTime local = engine::wallTimeToLocal(time);
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", local.hour, local.minute);
  // Month 1..12 picks entry 0..11. The day has no leading zero while the clock does, as in "5 Mar,
  // 09:07" in English.
  return std::to_string(local.day) + " " + monthNames(languageCode)[static_cast<std::size_t>(local.month - 1)] + ", " +
         clock;
}

}  // namespace quibs
