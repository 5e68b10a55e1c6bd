/*
 * Linux's spelling of the local-time conversions, passing time_t values through as 64-bit seconds.
 */
#include "platform/local_time_internal.h"

#include <time.h>

namespace engine {

std::int64_t secondsOfLocalFields(std::tm& fields) { return static_cast<std::int64_t>(::mktime(&fields)); }

std::tm localFieldsOfSeconds(std::int64_t seconds) {
  const time_t value = static_cast<time_t>(seconds);
  std::tm fields{};
  ::localtime_r(&value, &fields);
  return fields;
}

}  // namespace engine
