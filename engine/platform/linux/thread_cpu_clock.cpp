/*
 * CPU time used so far by the calling thread, or nothing when its clock cannot be read.
 */
#include "platform/thread_cpu_clock.h"

#include <time.h>

#include <chrono>

namespace engine {

std::optional<Duration> threadCpuTime() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return std::nullopt;
  return std::chrono::duration_cast<Duration>(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace engine
