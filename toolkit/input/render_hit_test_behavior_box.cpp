/*
 * Adds this box when it or a child is hit; a translucent box adds itself even on a miss, which it
 * still reports.
 */
#include "toolkit/input/render_hit_test_behavior_box.h"

#include "toolkit/input/hit_test_result.h"

namespace toolkit {

bool RenderHitTestBehaviorBox::hitTest(HitTestResult& result, Offset position) {
  if (!Rect::fromOffsetSize({}, size()).contains(position)) return false;
  const bool hit = hitTestChildren(result, position) || hitTestSelf(position);
  if (hit || behavior_ == HitTestBehavior::translucent) result.add(*this);
  return hit;
}

}  // namespace toolkit
