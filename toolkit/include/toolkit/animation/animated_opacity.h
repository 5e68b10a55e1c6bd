// toolkit::AnimatedOpacity: Opacity whose changes animate.
//
//   AnimatedOpacity{.opacity = visible ? 1.0 : 0.0, .duration = 250ms, .child = badge}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"

namespace toolkit {

struct AnimatedOpacity : StatefulView {
  double opacity = 1;
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
