// toolkit::MouseRegion: calls back when a mouse enters, hovers over or
// leaves its child's area (hover highlights).
#pragma once

#include <functional>

#include "toolkit/core/render_view.h"
#include "toolkit/input/render_mouse_region.h"

namespace toolkit {

struct MouseRegion : RenderView {
  std::function<void(const PointerEvent&)> onEnter;
  std::function<void(const PointerEvent&)> onHover;
  std::function<void(const PointerEvent&)> onExit;
  HitTestBehavior behavior = HitTestBehavior::translucent;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderMouseRegion>(MouseCallbacks{onEnter, onHover, onExit}, behavior);
  }
  void updateRenderBox(BuildContext&, RenderMouseRegion& box) const {
    box.setCallbacks(MouseCallbacks{onEnter, onHover, onExit});
    box.setBehavior(behavior);
  }
};

}  // namespace toolkit
