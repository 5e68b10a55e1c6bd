// toolkit::RenderMouseRegion: tells when a mouse enters, moves over and
// leaves it (see MouseTracker). It does not stop pointers.
#pragma once

#include <functional>

#include "toolkit/input/hit_test_behavior.h"
#include "toolkit/input/mouse_tracker.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

struct MouseCallbacks {
  std::function<void(const PointerEvent&)> onEnter;
  std::function<void(const PointerEvent&)> onHover;
  std::function<void(const PointerEvent&)> onExit;
};

class RenderMouseRegion final : public SingleChildRenderBox, public MouseTrackerAnnotation {
 public:
  RenderMouseRegion(MouseCallbacks callbacks, HitTestBehavior behavior)
      : callbacks_(std::move(callbacks)), behavior_(behavior) {}

  void setCallbacks(MouseCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  void setBehavior(HitTestBehavior behavior) { behavior_ = behavior; }

  // RenderBox:
  bool hitTest(HitTestResult& result, Offset position) override;
  const char* debugName() const override { return "RenderMouseRegion"; }

  // MouseTrackerAnnotation:
  void onMouseEnter(const PointerEvent& event) override;
  void onMouseHover(const PointerEvent& event) override;
  void onMouseExit(const PointerEvent& event) override;

 protected:
  bool hitTestSelf(Offset) override { return behavior_ == HitTestBehavior::opaque; }

 private:
  MouseCallbacks callbacks_;
  HitTestBehavior behavior_;
};

}  // namespace toolkit
