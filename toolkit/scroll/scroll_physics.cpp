/*
 * Sets how a scroll position answers user input, moves past the content's ends and a release.
 * acceptsUserOffset gates dragging by mode. applyBoundaryConditions returns the part of a
 * requested offset that lies beyond an end. createBallisticSimulation returns a spring back to the
 * nearest end when the offset is out of range, and otherwise a friction glide. FrictionSimulation
 * decays the velocity by a factor of drag each second.
 */
#include "toolkit/scroll/scroll_physics.h"

#include <cmath>

#include "toolkit/animation/spring_simulation.h"

namespace toolkit {

namespace {
constexpr double kScrollDrag = 0.135;
}  // namespace

bool ScrollPhysics::acceptsUserOffset(const ScrollMetrics& metrics) const {
  switch (mode) {
    case ScrollMode::never:
      return false;
    case ScrollMode::always:
      return true;
    case ScrollMode::whenOverflowing:
      return metrics.maxScrollExtent > metrics.minScrollExtent;
  }
  return false;
}

// Example: extents 0..100, pixels 90, value 120 takes the fourth case and gives 120 - 100 = 20.
// The caller subtracts this and stops at 100. Inside the range the result is 0.
double ScrollPhysics::applyBoundaryConditions(const ScrollMetrics& m, double value) const {
  const double pixels = m.pixels;
  if (value < pixels && pixels <= m.minScrollExtent) return value - pixels;  // further past the start
  if (m.maxScrollExtent <= pixels && pixels < value) return value - pixels;  // further past the end
  if (value < m.minScrollExtent && m.minScrollExtent < pixels) return value - m.minScrollExtent;  // hits the start
  if (pixels < m.maxScrollExtent && m.maxScrollExtent < value) return value - m.maxScrollExtent;  // hits the end
  return 0;
}

std::unique_ptr<Simulation> ScrollPhysics::createBallisticSimulation(const ScrollMetrics& m, double velocity) const {
  if (m.outOfRange()) {
    // Back to the nearest end.
    const double end = m.pixels > m.maxScrollExtent ? m.maxScrollExtent : m.minScrollExtent;
    return std::make_unique<SpringSimulation>(SpringDescription::withDampingRatio(0.5, 100, 1.1), m.pixels, end,
                                              velocity, Tolerance{.distance = 0.5, .velocity = 10});
  }
  // No glide starts for a slow release, or for one heading further into an end the offset already
  // sits on.
  if (std::fabs(velocity) < kMinFlingVelocityForScroll) return nullptr;
  if (velocity > 0 && m.pixels >= m.maxScrollExtent) return nullptr;
  if (velocity < 0 && m.pixels <= m.minScrollExtent) return nullptr;
  return std::make_unique<FrictionSimulation>(kScrollDrag, m.pixels, velocity);
}

FrictionSimulation::FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance)
    : Simulation(tolerance), drag_(drag), logDrag_(std::log(drag)), position_(position), velocity_(velocity) {}

double FrictionSimulation::x(double time) const {
  // This is the integral of dx from 0 to time, so x(0) equals position_. With drag below 1 the
  // offset tends to position_ - velocity_ / ln(drag).
  return position_ + velocity_ * std::pow(drag_, time) / logDrag_ - velocity_ / logDrag_;
}

double FrictionSimulation::dx(double time) const { return velocity_ * std::pow(drag_, time); }

bool FrictionSimulation::isDone(double time) const { return std::fabs(dx(time)) < tolerance().velocity; }

}  // namespace toolkit
