// toolkit::Curve: maps the linear progress of an animation (0..1) to the
// progress shown, easing it in and out. Curve(0) is 0 and Curve(1) is 1.
//
//   Curve{}                           linear
//   Curve(Cubic{0.42, 0, 0.58, 1})    a cubic Bézier easing (CSS-style)
//   Curve::interval(0.5, 1, Curves::easeOut)   still until half-way, then eases
//
// The named curves are in toolkit/animation/curves.h. A Curve is a small
// value; the cubic and linear ones are constant-initialised, so they can be
// used from static initialisers.
#pragma once

#include <functional>
#include <memory>

namespace toolkit {

// The control points (a, b) and (c, d) of a cubic Bézier from (0, 0) to
// (1, 1).
struct Cubic {
  double a = 0;
  double b = 0;
  double c = 1;
  double d = 1;
};

class Curve {
 public:
  constexpr Curve() = default;
  constexpr Curve(Cubic cubic) : kind_(Kind::cubic), cubic_(cubic) {}  // NOLINT: a cubic is a curve
  // Any function with f(0) = 0 and f(1) = 1.
  explicit Curve(std::function<double(double)> transform);

  // `t` is clamped to 0..1; the ends map exactly to 0 and 1.
  double transform(double t) const;
  // The same curve run backwards: 1 - f(1 - t).
  [[nodiscard]] Curve flipped() const;
  // 0 before `begin`, 1 after `end`, `curve` in between (all in 0..1).
  [[nodiscard]] static Curve interval(double begin, double end, const Curve& curve);
  [[nodiscard]] static Curve interval(double begin, double end);

 private:
  enum class Kind { linear, cubic, function };
  static double evaluateCubic(const Cubic& c, double t);

  Kind kind_ = Kind::linear;
  Cubic cubic_;
  std::shared_ptr<const std::function<double(double)>> function_;
};

}  // namespace toolkit
