/*
 * Formats an epoch time with localtime_r and strftime as a 19-character local date-time, which
 * fits the 32-byte buffer.
 */
#include "util/time_text.h"

#include <ctime>

namespace quibs_service {

std::string localDateTime(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm parts{};
  localtime_r(&t, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
  return buffer;
}

}  // namespace quibs_service
