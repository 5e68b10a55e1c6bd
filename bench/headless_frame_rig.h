// A 1280×720 headless window running the toolkit on the real clock, for
// benchmarks that time whole frames (build + layout + paint + raster) from
// the toolkit's frame timings.
#pragma once

#include <algorithm>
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
  FrameScheduler::CallbackId id = binding.scheduler().addTimingsCallback(
      [this](const std::vector<engine::FrameTiming>& batch) { timings.insert(timings.end(), batch.begin(), batch.end()); });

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

}  // namespace toolkit::bench
