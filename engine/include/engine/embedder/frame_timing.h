// engine::FrameTiming: when one frame was built and rasterized.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/async/event_loop.h"

namespace engine {

struct FrameTiming {
  std::uint64_t frameNumber = 0;
  // The UI thread's part: build, layout and painting into a display list.
  TimePoint buildStart;
  TimePoint buildEnd;
  // The rasterizer's part: display list to pixels.
  TimePoint rasterStart;
  TimePoint rasterEnd;
  // The rasterizing thread's own CPU time for it: the wall time less what
  // other work on the machine took from it. Empty where the system does not
  // count a thread's time finely (Windows).
  std::optional<Duration> rasterCpu;

  Duration buildDuration() const { return buildEnd - buildStart; }
  Duration rasterDuration() const { return rasterEnd - rasterStart; }
  Duration totalSpan() const { return rasterEnd - buildStart; }
};

}  // namespace engine
