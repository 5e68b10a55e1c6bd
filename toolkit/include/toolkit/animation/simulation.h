// toolkit::Simulation: a motion over time (seconds): a position, its
// velocity, and when it has come to rest. AnimationController::animateWith
// runs one; scroll physics make them for flings.
#pragma once

#include <optional>

namespace toolkit {

// How close counts as there (positions) and as still (velocities).
struct Tolerance {
  double distance = 1e-3;
  double velocity = 1e-3;
};

class Simulation {
 public:
  explicit Simulation(Tolerance tolerance = {}) : tolerance_(tolerance) {}
  virtual ~Simulation() = default;

  virtual double x(double time) const = 0;
  virtual double dx(double time) const = 0;
  virtual bool isDone(double time) const = 0;
  // Where it comes to rest, when that is a known point (a spring's end);
  // runners put it exactly there once it is done.
  virtual std::optional<double> restingPosition() const { return std::nullopt; }
  const Tolerance& tolerance() const { return tolerance_; }

 private:
  Tolerance tolerance_;
};

}  // namespace toolkit
