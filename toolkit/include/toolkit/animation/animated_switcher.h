// toolkit::AnimatedSwitcher: when its child is replaced by a different one
// (another type or key), the new child transitions in while the old one
// transitions out, and the old one is dropped when it is gone. The first
// child shows without a transition; a rebuilt child of the same type and
// key just updates.
//
//   AnimatedSwitcher{.duration = 400ms, .child = sides[index]}   // keys tell the sides apart
//
// `transitionBuilder` wraps each child with its animation (0 → 1 coming
// in; 1 → 0 going out; default: a fade). `layoutBuilder` places the
// current child over the outgoing ones (default: a Stack centring them).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"

namespace toolkit {

struct AnimatedSwitcher : StatefulView {
  using TransitionBuilder = std::function<ViewRef(const ViewRef& child, Animation<double>& animation)>;
  using LayoutBuilder = std::function<ViewRef(const ViewRef& current, const std::vector<ViewRef>& previous)>;

  engine::Duration duration = kImplicitAnimationDuration;
  // Default: `duration`.
  std::optional<engine::Duration> reverseDuration;
  Curve switchInCurve;
  Curve switchOutCurve;
  TransitionBuilder transitionBuilder;
  LayoutBuilder layoutBuilder;
  // Null shows nothing (and fades the old child out).
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  static ViewRef defaultTransition(const ViewRef& child, Animation<double>& animation);
  static ViewRef defaultLayout(const ViewRef& current, const std::vector<ViewRef>& previous);
};

}  // namespace toolkit
