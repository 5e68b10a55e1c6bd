// toolkit::AnimatedTheme: a Theme whose data blends from the old to the new
// (a switch between light and dark fades the colours instead of jumping).
#pragma once

#include <functional>
#include <memory>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/theme_data.h"

namespace toolkit {

struct AnimatedTheme : StatefulView {
  ThemeData data;
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
