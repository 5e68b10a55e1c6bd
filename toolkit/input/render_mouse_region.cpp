#include "toolkit/input/render_mouse_region.h"

#include "toolkit/input/hit_test_result.h"

namespace toolkit {

bool RenderMouseRegion::hitTest(HitTestResult& result, Offset position) {
  if (!Rect::fromOffsetSize({}, size()).contains(position)) return false;
  const bool hit = hitTestChildren(result, position) || hitTestSelf(position);
  if (hit || behavior_ == HitTestBehavior::translucent) result.add(*this);
  return hit;
}

void RenderMouseRegion::onMouseEnter(const PointerEvent& event) {
  if (auto callback = callbacks_.onEnter) callback(event);
}

void RenderMouseRegion::onMouseHover(const PointerEvent& event) {
  if (auto callback = callbacks_.onHover) callback(event);
}

void RenderMouseRegion::onMouseExit(const PointerEvent& event) {
  if (auto callback = callbacks_.onExit) callback(event);
}

}  // namespace toolkit
