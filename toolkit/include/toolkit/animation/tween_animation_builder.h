// toolkit::TweenAnimationBuilder<T>: builds with a value that moves towards
// `end` whenever `end` changes (from wherever it is), over `duration`.
// With a `begin`, the first build also runs from `begin` to `end`.
//
//   TweenAnimationBuilder<double>{.end = progress, .duration = 300ms,
//       .builder = [](BuildContext&, const double& p, const ViewRef&) -> ViewRef { return Ring{.progress = p}; }}
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/core/view.h"

namespace toolkit {

template <class T>
class TweenAnimationBuilderState;

template <class T>
struct TweenAnimationBuilder : StatefulView {
  std::optional<T> begin;
  T end{};
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<ViewRef(BuildContext&, const T& value, const ViewRef& child)> builder;
  std::function<void()> onEnd;
  // Handed to the builder unchanged (a part that does not animate).
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const { return std::make_shared<TweenAnimationBuilderState<T>>(); }
};

template <class T>
class TweenAnimationBuilderState final : public ImplicitlyAnimatedState<TweenAnimationBuilder<T>> {
 protected:
  bool retarget(Retarget mode) override {
    const TweenAnimationBuilder<T>& v = this->view();
    if (mode == Retarget::initial) {
      value_.start(v.begin.value_or(v.end));
      return value_.retarget(v.end, 0);
    }
    return value_.retarget(v.end, this->progress());
  }
  ViewRef build(BuildContext& context) override {
    const TweenAnimationBuilder<T>& v = this->view();
    return v.builder ? v.builder(context, value_.at(this->progress()), v.child) : v.child;
  }

 private:
  ImplicitValue<T> value_;
};

}  // namespace toolkit
