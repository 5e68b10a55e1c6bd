// toolkit::GestureDetector: recognises taps and drags on its child.
//
// Each kind of callback given brings its recogniser into the gesture arena
// when a pointer goes down on the child: a child's detector joins before
// its parent's and wins a tap that both want; a drag wins once the pointer
// moves past the slop. Without a child (or with behavior opaque) the whole
// box counts as hit.
//
//   GestureDetector{.onTap = [this] { next(); }, .child = card}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/view.h"
#include "toolkit/input/drag_gesture_recognizer.h"
#include "toolkit/input/hit_test_behavior.h"
#include "toolkit/input/tap_gesture_recognizer.h"

namespace toolkit {

struct GestureDetector : StatefulView {
  std::function<void(const TapDetails&)> onTapDown;
  std::function<void(const TapDetails&)> onTapUp;
  std::function<void()> onTap;
  std::function<void()> onTapCancel;

  std::function<void(const DragStartDetails&)> onVerticalDragStart;
  std::function<void(const DragUpdateDetails&)> onVerticalDragUpdate;
  std::function<void(const DragEndDetails&)> onVerticalDragEnd;
  std::function<void()> onVerticalDragCancel;

  std::function<void(const DragStartDetails&)> onHorizontalDragStart;
  std::function<void(const DragUpdateDetails&)> onHorizontalDragUpdate;
  std::function<void(const DragEndDetails&)> onHorizontalDragEnd;
  std::function<void()> onHorizontalDragCancel;

  std::function<void(const DragStartDetails&)> onPanStart;
  std::function<void(const DragUpdateDetails&)> onPanUpdate;
  std::function<void(const DragEndDetails&)> onPanEnd;
  std::function<void()> onPanCancel;

  // Default: deferToChild with a child, opaque without.
  std::optional<HitTestBehavior> behavior;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
