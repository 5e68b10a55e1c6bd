// How long the calling thread itself ran: its CPU time, without the time
// it waited for a processor other work held. Internal to the engine.
//
//   const ThreadCpuStopwatch cpu;
//   draw();
//   timing.rasterCpu = cpu.elapsed();
#pragma once

#include <optional>

#include "engine/async/event_loop.h"

namespace engine {

// The calling thread's CPU time so far; empty where the system does not
// count it finely enough to time one frame (Windows counts it in scheduler
// ticks of about 16 ms).
std::optional<Duration> threadCpuTime();

// The calling thread's CPU time since it was made; empty where
// threadCpuTime() is. Read it on the thread that made it.
class ThreadCpuStopwatch {
 public:
  ThreadCpuStopwatch() : start_(threadCpuTime()) {}

  std::optional<Duration> elapsed() const {
    if (!start_) return std::nullopt;
    const std::optional<Duration> now = threadCpuTime();
    if (!now) return std::nullopt;
    return *now - *start_;
  }

 private:
  std::optional<Duration> start_;
};

}  // namespace engine
