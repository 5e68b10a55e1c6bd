// toolkit::RenderPointerListener: calls back on the raw pointer events of
// sequences that hit it. It observes only: the events go on to everything
// else that was hit, and it takes no part in the gesture arena.
#pragma once

#include <functional>

#include "toolkit/input/hit_test_behavior.h"
#include "toolkit/input/pointer_event.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

struct PointerCallbacks {
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerMove;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onPointerCancel;
  // Wheel and trackpad scrolling over it.
  std::function<void(const PointerEvent&)> onPointerSignal;
};

class RenderPointerListener final : public SingleChildRenderBox {
 public:
  RenderPointerListener(PointerCallbacks callbacks, HitTestBehavior behavior)
      : callbacks_(std::move(callbacks)), behavior_(behavior) {}

  // Callbacks change with every build; no repaint or layout needed.
  void setCallbacks(PointerCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  void setBehavior(HitTestBehavior behavior) { behavior_ = behavior; }

  bool hitTest(HitTestResult& result, Offset position) override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
  const char* debugName() const override { return "RenderPointerListener"; }

 protected:
  bool hitTestSelf(Offset) override { return behavior_ == HitTestBehavior::opaque; }

 private:
  PointerCallbacks callbacks_;
  HitTestBehavior behavior_;
};

}  // namespace toolkit
