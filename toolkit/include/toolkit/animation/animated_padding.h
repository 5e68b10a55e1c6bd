// toolkit::AnimatedPadding: Padding whose changes animate.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"

namespace toolkit {

struct AnimatedPadding : StatefulView {
  // Default-constructed EdgeInsets unless the caller sets the target padding.
  EdgeInsets padding;
  // Defaults to kImplicitAnimationDuration, 200 milliseconds, when the view gives none.
  engine::Duration duration = kImplicitAnimationDuration;
  // A default-constructed Curve maps progress linearly.
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
