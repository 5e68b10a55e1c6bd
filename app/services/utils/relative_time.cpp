/*
 * Turns a record's timestamp into a short age text in the interface language. The text is
 * normalised and parsed with parseDateTime, then subtracted from the UI loop's wall clock, and the
 * size of the age picks one of S's time_* strings. The BuildContext overload only looks up S and
 * delegates.
 */
#include "services/utils/relative_time.h"

#include <chrono>

#include "engine/async/event_loop.h"
#include "services/utils/date_time.h"

namespace quibs {

std::string relativeTime(const S& s, const std::optional<std::string_view>& timestamp) {
  if (!timestamp || timestamp->empty()) return "";
  std::string text(*timestamp);
  // Only the first blank becomes the date-time separator 'T'. A later blank, such as one before a
  // zone, stays as it was.
  if (auto space = text.find(' '); space != std::string::npos) text[space] = 'T';
  const auto then = parseDateTime(text);
  if (!then) return "";

  using namespace std::chrono;
  const auto age = duration_cast<microseconds>(engine::EventLoop::current().wallNow() - *then);
  // A timestamp in the future gives a negative age, which is under 60s, so it also reads as now.
  if (age < 60s) return s.time_now();
  if (age < 60min) return s.time_min(duration_cast<minutes>(age).count());
  if (age < 24h) return s.time_hour(duration_cast<hours>(age).count());
  // Days are whole hours divided by 24. For example, an age of 200h gives 8 days and so
  // time_week(1), and 800 days gives time_year(2).
  const std::int64_t days = duration_cast<hours>(age).count() / 24;
  if (days < 7) return s.time_day(days);
  if (days < 365) return s.time_week(days / 7);
  return s.time_year(days / 365);
}

std::string relativeTime(toolkit::BuildContext& context, const std::optional<std::string_view>& timestamp) {
  return relativeTime(S::of(context), timestamp);
}

}  // namespace quibs
