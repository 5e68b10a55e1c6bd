// toolkit::Tween<T>: a range of values, `begin` at 0 and `end` at 1, for
// any T that toolkit::lerp interpolates (numbers, colours, offsets, sizes,
// insets, alignments, radii, decorations, text styles, themes).
//
//   Tween<double>{.begin = 0.8, .end = 1}.transform(0.5)    // 0.9
//   TweenAnimation<Color> tint_{controller_, {.begin = a, .end = b}};
//
// With a `curve`, t passes through it first (a tween and a curve in one).
#pragma once

#include <optional>

#include "toolkit/animation/animation_proxy.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/lerp.h"

namespace toolkit {

template <class T>
struct Tween {
  T begin{};
  T end{};
  std::optional<Curve> curve;

  T transform(double t) const {
    if (curve) t = curve->transform(t);
    if (t == 0) return begin;
    if (t == 1) return end;
    return lerp(begin, end, t);
  }
};

// The tween's value at its parent's value.
template <class T>
class TweenAnimation final : public AnimationProxy<T> {
 public:
  TweenAnimation(Animation<double>& parent, Tween<T> tween) : AnimationProxy<T>(parent), tween_(std::move(tween)) {}

  T value() const override { return tween_.transform(this->parent().value()); }
  const Tween<T>& tween() const { return tween_; }
  void setTween(Tween<T> tween) {
    tween_ = std::move(tween);
    this->notifyListeners();
  }

 private:
  Tween<T> tween_;
};

}  // namespace toolkit
