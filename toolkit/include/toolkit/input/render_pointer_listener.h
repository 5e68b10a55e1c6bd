// toolkit::RenderPointerListener: calls back on the raw pointer events of
// sequences that hit it. It observes only: the events go on to everything
// else that was hit, and it takes no part in the gesture arena.
#pragma once

#include <functional>

#include "toolkit/input/pointer_event.h"
#include "toolkit/input/render_hit_test_behavior_box.h"

namespace toolkit {

struct PointerCallbacks {
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerMove;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onPointerCancel;
  // Wheel and trackpad scrolling over it.
  std::function<void(const PointerEvent&)> onPointerSignal;
};

class RenderPointerListener final : public RenderHitTestBehaviorBox {
 public:
  RenderPointerListener(PointerCallbacks callbacks, HitTestBehavior behavior)
      : RenderHitTestBehaviorBox(behavior), callbacks_(std::move(callbacks)) {}

  // Callbacks change with every build; no repaint or layout needed.
  void setCallbacks(PointerCallbacks callbacks) { callbacks_ = std::move(callbacks); }

  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
  const char* debugName() const override { return "RenderPointerListener"; }

 private:
  PointerCallbacks callbacks_;
};

}  // namespace toolkit
