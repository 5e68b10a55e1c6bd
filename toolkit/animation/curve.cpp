/*
 * Maps progress t in [0,1] to eased progress. A curve is linear, a cubic Bézier from (0,0) to
 * (1,1) with two control points, or any function. flipped and interval wrap an existing curve in a
 * new function curve.
 */
#include "toolkit/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

double bezier(double p1, double p2, double t) {
  // B(t) of a cubic from 0 to 1 with control values p1, p2.
  const double u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double p1, double p2, double t) {
  const double u = 1 - t;
  // Derivative of bezier with respect to t, used as the Newton slope.
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

Curve::Curve(std::function<double(double)> transform)
    : kind_(Kind::function), function_(std::make_shared<const std::function<double(double)>>(std::move(transform))) {}

// a and c are the control points' x values, b and d their y values.
double Curve::evaluateCubic(const Cubic& c, double t) {
  // Find the parameter whose x is t (Newton steps, bisection as a fallback),
  // then take its y.
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double x = bezier(c.a, c.c, s) - t;
    if (std::fabs(x) < 1e-7) return bezier(c.b, c.d, s);
    const double slope = bezierSlope(c.a, c.c, s);
    if (std::fabs(slope) < 1e-6) break;
    s -= x / slope;
    // A Newton step leaving [0,1], or a flat slope, falls through to bisection.
    if (s < 0 || s > 1) break;
  }
  double lo = 0;
  double hi = 1;
  s = t;
  // Bisection relies on x rising with s; 60 halvings reach far below the 1e-7 tolerance.
  for (int i = 0; i < 60; ++i) {
    const double x = bezier(c.a, c.c, s);
    if (std::fabs(x - t) < 1e-7) break;
    if (x < t) {
      lo = s;
    } else {
      hi = s;
    }
    s = (lo + hi) / 2;
  }
  return bezier(c.b, c.d, s);
}

double Curve::transform(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  // Endpoints return unchanged for every kind, so a function curve is never called with 0 or 1.
  if (t == 0 || t == 1) return t;
  switch (kind_) {
    case Kind::linear:
      return t;
    case Kind::cubic:
      return evaluateCubic(cubic_, t);
    case Kind::function:
      return (*function_)(t);
  }
  return t;
}

Curve Curve::flipped() const {
  Curve inner = *this;
  // flipped(t) = 1 − f(1 − t), so a curve that starts slowly becomes one that ends slowly.
  return Curve([inner](double t) { return 1 - inner.transform(1 - t); });
}

Curve Curve::interval(double begin, double end, const Curve& curve) {
  return Curve([begin, end, curve](double t) {
    // Example: begin 0.2, end 0.6, t 0.4 gives inner progress 0.5. When begin equals end, the two
    // tests catch every t, so there is no division by zero.
    if (t <= begin) return 0.0;
    if (t >= end) return 1.0;
    return curve.transform((t - begin) / (end - begin));
  });
}

Curve Curve::interval(double begin, double end) { return interval(begin, end, Curve()); }

}  // namespace toolkit
