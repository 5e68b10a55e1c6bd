#include "toolkit/layout/render_size_reporter.h"

#include <memory>

#include "toolkit/core/frame_scheduler.h"

namespace toolkit {

void RenderSizeReporter::performLayout() {
  SingleChildRenderBox::performLayout();
  if (reportScheduled_ || reported_ == size()) return;
  reportScheduled_ = true;
  // The callback outlives a frame: it must not reach a box destroyed since.
  std::weak_ptr<void> alive = aliveToken();
  FrameScheduler::instance().addPostFrameCallback([this, alive](engine::TimePoint) {
    if (alive.expired()) return;
    report();
  });
}

void RenderSizeReporter::report() {
  reportScheduled_ = false;
  // A later layout of the same frame may have gone back to the size reported.
  if (reported_ == size()) return;
  reported_ = size();
  // A copy: the callback may replace it.
  if (auto onSize = onSize_) onSize(size());
}

}  // namespace toolkit
