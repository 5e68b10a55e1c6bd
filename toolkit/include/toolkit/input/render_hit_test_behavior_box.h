// toolkit::RenderHitTestBehaviorBox: a proxy box whose hit test follows a
// HitTestBehavior (listeners, mouse regions).
#pragma once

#include "toolkit/input/hit_test_behavior.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderHitTestBehaviorBox : public SingleChildRenderBox {
 public:
  explicit RenderHitTestBehaviorBox(HitTestBehavior behavior) : behavior_(behavior) {}

  HitTestBehavior behavior() const { return behavior_; }
  // Decides the next hit test only: no layout or paint.
  void setBehavior(HitTestBehavior behavior) { behavior_ = behavior; }

  // RenderBox: inside, hit when a child is (or always, when opaque); a
  // translucent box is added to the result either way.
  bool hitTest(HitTestResult& result, Offset position) override;

 protected:
  bool hitTestSelf(Offset) override { return behavior_ == HitTestBehavior::opaque; }

 private:
  HitTestBehavior behavior_;
};

}  // namespace toolkit
