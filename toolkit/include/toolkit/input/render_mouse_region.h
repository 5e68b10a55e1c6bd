// toolkit::RenderMouseRegion: tells when a mouse enters, moves over and
// leaves it (see MouseTracker). It does not stop pointers.
#pragma once

#include <functional>

#include "toolkit/input/mouse_tracker.h"
#include "toolkit/input/render_hit_test_behavior_box.h"

namespace toolkit {

struct MouseCallbacks {
  std::function<void(const PointerEvent&)> onEnter;
  std::function<void(const PointerEvent&)> onHover;
  std::function<void(const PointerEvent&)> onExit;
};

class RenderMouseRegion final : public RenderHitTestBehaviorBox, public MouseTrackerAnnotation {
 public:
  RenderMouseRegion(MouseCallbacks callbacks, HitTestBehavior behavior)
      : RenderHitTestBehaviorBox(behavior), callbacks_(std::move(callbacks)) {}

  void setCallbacks(MouseCallbacks callbacks) { callbacks_ = std::move(callbacks); }

  // RenderBox:
  const char* debugName() const override { return "RenderMouseRegion"; }

  // MouseTrackerAnnotation:
  void onMouseEnter(const PointerEvent& event) override;
  void onMouseHover(const PointerEvent& event) override;
  void onMouseExit(const PointerEvent& event) override;

 private:
  MouseCallbacks callbacks_;
};

}  // namespace toolkit
