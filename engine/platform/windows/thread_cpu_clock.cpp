#include "platform/thread_cpu_clock.h"

namespace engine {

// GetThreadTimes moves in scheduler ticks: a frame would read as 0 or 16 ms.
std::optional<Duration> threadCpuTime() { return std::nullopt; }

}  // namespace engine
