/*
 * Tells a platform main loop how long it may sleep before an EventLoop needs to run.
 */
#include "embedder/loop_driver.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/async/event_loop.h"

namespace engine {

std::optional<int> millisecondsUntilWork(const EventLoop& loop) {
  if (loop.hasReadyWork()) return 0;
  const auto due = loop.nextDue();
  if (!due) return std::nullopt;
  const auto left = *due - loop.now();
  if (left <= Duration::zero()) return 0;
  // Rounded up: waking early would only spin once more.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  // Far-off timers are capped at INT_MAX; for example, 2.3 ms left becomes 3.
  return static_cast<int>(std::clamp<long long>(ms, 1, INT_MAX));
}

}  // namespace engine
