// toolkit::AnimatedAlign: Align whose alignment (and size factors) animate.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/alignment.h"

namespace toolkit {

struct AnimatedAlign : StatefulView {
  // With no alignment given, the child starts at the centre.
  Alignment alignment = Alignment::center();
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  // Defaults to kImplicitAnimationDuration, which is 200 milliseconds.
  engine::Duration duration = kImplicitAnimationDuration;
  // Left default-constructed, the curve is linear, so progress is shown unchanged.
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
