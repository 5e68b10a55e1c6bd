// toolkit::ScrollPhysics: how a scrollable responds to the user.
//
// The offset is clamped to the content (no over-scroll past the ends; what
// a drag would push past an end is reported as over-scroll, which
// pull-to-refresh listens to). Flings glide out with friction and stop at
// the ends. `mode` says when the user may scroll at all:
//   whenOverflowing   only when the content is longer than the viewport
//   always            also a short list can be dragged (to pull it)
//   never             not by the user (code still scrolls it)
#pragma once

#include <memory>

#include "toolkit/animation/simulation.h"
#include "toolkit/scroll/scroll_metrics.h"

namespace toolkit {

enum class ScrollMode { whenOverflowing, always, never };

// Which turns of a mouse wheel move a horizontal scroll view. `sideways`:
// only sideways turns (the default; a vertical turn goes on to a vertical
// scroll view around it). `upDownToo`: also an up or down turn that has no
// sideways part, as desktop toolkits treat a strip that scrolls only
// sideways (a row of chips): down moves on towards the strip's end, in
// either reading direction. Touchpads, which turn both ways, and vertical
// scroll views ignore it.
enum class MouseWheel { sideways, upDownToo };

// What a drag with the mouse does. `selects` (the default): nothing to the
// scroll view; the mouse scrolls with its wheel, and a drag selects text
// and moves sliders, as on the desktop. `scrolls`: it drags the content as
// a touch does, for a pager whose pages a desktop user turns by dragging.
enum class MouseDrag { selects, scrolls };

inline constexpr double kMinFlingVelocityForScroll = 50;  // logical pixels per second

struct ScrollPhysics {
  ScrollMode mode = ScrollMode::whenOverflowing;
  MouseWheel mouseWheel = MouseWheel::sideways;
  MouseDrag mouseDrag = MouseDrag::selects;

  static constexpr ScrollPhysics clamping() { return {ScrollMode::whenOverflowing}; }
  static constexpr ScrollPhysics alwaysScrollable() { return {ScrollMode::always}; }
  static constexpr ScrollPhysics neverScrollable() { return {ScrollMode::never}; }

  // Whether drags and wheel turns move the offset.
  bool acceptsUserOffset(const ScrollMetrics& metrics) const;
  // How much of a move to `value` goes past the ends (0: none).
  double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const;
  // The glide after a drag released at `velocity` (offset units per
  // second); null when there is none.
  [[nodiscard]] std::unique_ptr<Simulation> createBallisticSimulation(const ScrollMetrics& metrics,
                                                                      double velocity) const;

  friend bool operator==(const ScrollPhysics&, const ScrollPhysics&) = default;
};

// A glide slowed by friction: the velocity falls by `drag` per second
// (0.135 keeps 13.5 % of it after one second).
class FrictionSimulation final : public Simulation {
 public:
  FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance = {.velocity = 10});
  double x(double time) const override;
  double dx(double time) const override;
  bool isDone(double time) const override;

 private:
  double drag_;
  double logDrag_;
  double position_;
  double velocity_;
};

}  // namespace toolkit
