/*
 * Moves a damped spring from start to end with a given starting velocity, using the closed-form
 * solution of its motion. The constructor picks one of three solutions from the sign of damping² −
 * 4·mass·stiffness. It then fits c1_ and c2_ so that the offset from end matches the start
 * distance and its slope matches the velocity at time 0. offset and offsetSlope evaluate the
 * chosen form, and x, dx and isDone are built on them.
 */
#include "toolkit/animation/spring_simulation.h"

#include <cmath>

namespace toolkit {

SpringDescription SpringDescription::withDampingRatio(double mass, double stiffness, double ratio) {
  // Example: mass 1, stiffness 100, ratio 0.5 gives damping 0.5·2·10 = 10. A ratio of 1 gives
  // exactly critical damping.
  return {mass, stiffness, ratio * 2 * std::sqrt(mass * stiffness)};
}

SpringSimulation::SpringSimulation(SpringDescription spring, double start, double end, double velocity,
                                   Tolerance tolerance)
    : Simulation(tolerance), end_(end) {
  // x'' = -(k/m)x - (c/m)x', with x the offset from `end`.
  const double distance = start - end;
  const double cmk = spring.damping * spring.damping - 4 * spring.mass * spring.stiffness;
  // A near-zero discriminant counts as critical, because the nearly equal roots would make the
  // over-damped division by r2_ − r1_ blow up.
  if (std::fabs(cmk) < 1e-9) {
    kind_ = Kind::critical;
    r1_ = -spring.damping / (2 * spring.mass);
    c1_ = distance;
    c2_ = velocity - r1_ * distance;
  } else if (cmk > 0) {
    kind_ = Kind::over;
    r1_ = (-spring.damping - std::sqrt(cmk)) / (2 * spring.mass);
    r2_ = (-spring.damping + std::sqrt(cmk)) / (2 * spring.mass);
    // Solves c1 + c2 = distance and c1·r1 + c2·r2 = velocity.
    c2_ = (velocity - r1_ * distance) / (r2_ - r1_);
    c1_ = distance - c2_;
  } else {
    kind_ = Kind::under;
    // Example: mass 1, stiffness 100, damping 10 gives cmk −300, w_ = √300 / 2 ≈ 8.66 and r1_ =
    // −5.
    w_ = std::sqrt(4 * spring.mass * spring.stiffness - spring.damping * spring.damping) / (2 * spring.mass);
    r1_ = -spring.damping / (2 * spring.mass);
    c1_ = distance;
    // At t = 0 the offset is c1_ and the slope is r1_·c1_ + w_·c2_, which the line solves to equal
    // velocity.
    c2_ = (velocity - r1_ * distance) / w_;
  }
}

double SpringSimulation::offset(double t) const {
  switch (kind_) {
    case Kind::critical:
      return (c1_ + c2_ * t) * std::exp(r1_ * t);
    case Kind::over:
      return c1_ * std::exp(r1_ * t) + c2_ * std::exp(r2_ * t);
    case Kind::under:
      return std::exp(r1_ * t) * (c1_ * std::cos(w_ * t) + c2_ * std::sin(w_ * t));
  }
  return 0;
}

double SpringSimulation::offsetSlope(double t) const {
  switch (kind_) {
    case Kind::critical: {
      const double power = std::exp(r1_ * t);
      return r1_ * (c1_ + c2_ * t) * power + c2_ * power;
    }
    case Kind::over:
      return c1_ * r1_ * std::exp(r1_ * t) + c2_ * r2_ * std::exp(r2_ * t);
    case Kind::under: {
      const double power = std::exp(r1_ * t);
      const double cosine = std::cos(w_ * t);
      const double sine = std::sin(w_ * t);
      return power * (c2_ * w_ * cosine - c1_ * w_ * sine) + r1_ * power * (c2_ * sine + c1_ * cosine);
    }
  }
  return 0;
}

double SpringSimulation::x(double time) const { return end_ + offset(time); }

double SpringSimulation::dx(double time) const { return offsetSlope(time); }

bool SpringSimulation::isDone(double time) const {
  // Both the distance from end and the speed must be under tolerance, so a spring passing fast
  // through end is not done.
  return std::fabs(offset(time)) < tolerance().distance && std::fabs(offsetSlope(time)) < tolerance().velocity;
}

}  // namespace toolkit
