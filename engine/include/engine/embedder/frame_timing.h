// engine::FrameTiming: when one frame was built and rasterized.
#pragma once

#include <cstdint>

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

  Duration buildDuration() const { return buildEnd - buildStart; }
  Duration rasterDuration() const { return rasterEnd - rasterStart; }
  Duration totalSpan() const { return rasterEnd - buildStart; }
};

}  // namespace engine
