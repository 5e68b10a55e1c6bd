// toolkit::Listener: observes the raw pointer events over its child without
// consuming them (see RenderPointerListener).
//
//   Listener{.onPointerDown = [](const PointerEvent& e) { ... }, .child = ...}
#pragma once

#include <functional>

#include "toolkit/core/render_view.h"
#include "toolkit/input/render_pointer_listener.h"

namespace toolkit {

struct Listener : RenderView {
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onPointerMove;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onPointerCancel;
  std::function<void(const PointerEvent&)> onPointerSignal;
  // With deferToChild the listener is hit only where its child is; an empty part of its area
  // reports nothing.
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  ViewRef child;
  Key key;

  // Aggregate braces fill PointerCallbacks by position, so these five handlers must stay in the
  // order of its fields; swapping two here would send, say, move events to the down handler.
  PointerCallbacks callbacks() const {
    return {onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onPointerSignal};
  }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderPointerListener>(callbacks(), behavior);
  }
  // Every rebuild pushes both values again, so the box always runs the newest closures.
  void updateRenderBox(BuildContext&, RenderPointerListener& box) const {
    box.setCallbacks(callbacks());
    box.setBehavior(behavior);
  }
};

}  // namespace toolkit
