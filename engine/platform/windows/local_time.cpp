#include "platform/local_time_internal.h"

#include <time.h>

namespace engine {

// The 64-bit forms: time_t may be 32 bits wide.
std::int64_t secondsOfLocalFields(std::tm& fields) { return ::_mktime64(&fields); }

std::tm localFieldsOfSeconds(std::int64_t seconds) {
  const __time64_t value = seconds;
  std::tm fields{};
  ::_localtime64_s(&fields, &value);
  return fields;
}

}  // namespace engine
