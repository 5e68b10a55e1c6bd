// toolkit::SlideTransition: its child moved by a fraction of its size that
// an animation gives ((0, 1) is one height down).
//
//   TweenAnimation<Offset> rise_{controller_, {.begin = {0, 1}, .end = {0, 0}}};
//   SlideTransition{.position = &rise_, .child = sheet}
#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct SlideTransition : StatelessView {
  // Not owned; must outlive the view.
  Animation<Offset>* position = nullptr;
  // Moves the child by whole device pixels (the media query's ratio): each
  // frame of the slide then moves the child's last pixels.
  bool wholeDevicePixels = false;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
