/*
 * Forwards mouse enter, hover and exit from the tracker to the region's callbacks, each copied
 * before the call and skipped when unset.
 */
#include "toolkit/input/render_mouse_region.h"

namespace toolkit {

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
