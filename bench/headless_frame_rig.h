// A 1280×720 headless window running the toolkit on the real clock, for
// benchmarks that time whole frames (build + layout + paint + raster) from
// the toolkit's frame timings. Frames are rasterized as a window's are (only
// what changed, kept layer pixels) unless full redraws are asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/embedder/headless_platform_view.h"
#include "toolkit/core/view_binding.h"

namespace toolkit::bench {

struct HeadlessFrameRig {
  engine::EventLoop loop{engine::ClockKind::real};
  engine::ViewMetrics metrics = [] {
    engine::ViewMetrics m;
    m.size = {1280, 720};
    return m;
  }();
  engine::HeadlessPlatformView view{metrics, engine::HeadlessPlatformView::Rasterize::eachFrame};
  ViewBinding binding{view};
  std::vector<engine::FrameTiming> timings;
  FrameScheduler::CallbackId id =
      binding.scheduler().addTimingsCallback([this](const std::vector<engine::FrameTiming>& batch) {
        timings.insert(timings.end(), batch.begin(), batch.end());
      });

  void runFrame() {
    view.beginFrame(loop.now());
    loop.runUntilIdle();  // delivers the frame's timing
  }
};

inline double medianMs(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The value `fraction` of the way up the sorted values (0.95: the 95th
// percentile).
inline double percentileMs(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::ptrdiff_t>(fraction * double(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return values[static_cast<std::size_t>(at)];
}

// The frames' build (with layout and paint) and raster times, in ms.
struct FrameTimesMs {
  std::vector<double> build;
  std::vector<double> raster;
};

inline FrameTimesMs frameTimesMs(const std::vector<engine::FrameTiming>& timings) {
  FrameTimesMs times;
  for (const auto& t : timings) {
    times.build.push_back(std::chrono::duration<double, std::milli>(t.buildDuration()).count());
    times.raster.push_back(std::chrono::duration<double, std::milli>(t.rasterDuration()).count());
  }
  return times;
}

// What a screen's frame benchmark reports: frames per second, the build
// and raster medians, the raster's 95th percentile and the median number
// of layers drawn per frame.
inline void reportFrames(benchmark::State& state, const HeadlessFrameRig& rig, const std::vector<double>& layersDrawn) {
  const FrameTimesMs times = frameTimesMs(rig.timings);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["build_ms"] = medianMs(times.build);
  state.counters["raster_ms"] = medianMs(times.raster);
  state.counters["raster_p95_ms"] = percentileMs(times.raster, 0.95);
  state.counters["layers_drawn"] = medianMs(layersDrawn);
}

}  // namespace toolkit::bench
