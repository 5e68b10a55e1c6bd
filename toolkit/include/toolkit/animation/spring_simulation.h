// toolkit::SpringSimulation: a damped spring pulling from `start` towards
// `end` with an initial `velocity` (units per second). Critically damped,
// under- and over-damped springs are all handled.
#pragma once

#include "toolkit/animation/simulation.h"

namespace toolkit {

struct SpringDescription {
  double mass = 1;
  double stiffness = 500;
  double damping = 44.72;  // 2·sqrt(mass·stiffness): critically damped

  // A spring with damping = ratio · the critical damping.
  static SpringDescription withDampingRatio(double mass, double stiffness, double ratio = 1.0);
};

class SpringSimulation final : public Simulation {
 public:
  SpringSimulation(SpringDescription spring, double start, double end, double velocity, Tolerance tolerance = {});

  double x(double time) const override;
  double dx(double time) const override;
  bool isDone(double time) const override;
  std::optional<double> restingPosition() const override { return end_; }

 private:
  enum class Kind { critical, under, over };
  // Offset from `end` at `time`, and its derivative.
  double offset(double t) const;
  double offsetSlope(double t) const;

  double end_;
  Kind kind_;
  double r1_ = 0, r2_ = 0, c1_ = 0, c2_ = 0, w_ = 0;
};

}  // namespace toolkit
