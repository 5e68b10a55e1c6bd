// toolkit::AnimatedPositioned: a Positioned child of a Stack whose edges and
// size animate.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"

namespace toolkit {

struct AnimatedPositioned : StatefulView {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> width;
  std::optional<double> height;
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
