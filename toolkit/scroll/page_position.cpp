/*
 * Adds pages to ScrollPosition: it converts between pixels and page numbers, snaps flings to whole
 * pages and turns pages on mouse-wheel clicks. Before the viewport has a size, page requests are
 * kept in pageAtStart_. applyViewportDimension then applies them and keeps the same page when the
 * size changes.
 */
#include "toolkit/scroll/page_position.h"

#include <algorithm>
#include <cmath>

#include "toolkit/animation/curves.h"
#include "toolkit/animation/spring_simulation.h"

namespace toolkit {

PagePosition::PagePosition(Axis axis, ScrollPhysics physics, double initialPage, double viewportFraction)
    : ScrollPosition(axis, physics, 0), viewportFraction_(viewportFraction), pageAtStart_(initialPage) {}

// Pixels are clamped into range before dividing, so an overscroll never reports a page past either
// end. For example, 450 pixels with a 300 page extent gives page 1.5.
std::optional<double> PagePosition::page() const {
  if (!hasContentDimensions() || pageExtent() <= 0) return std::nullopt;
  return std::clamp(pixels(), minScrollExtent(), maxScrollExtent()) / pageExtent();
}

void PagePosition::jumpToPage(double page) {
  // With no size yet, the request is only stored, and the first applyViewportDimension moves to
  // it.
  if (!hasViewportDimension() || pageExtent() <= 0) {
    pageAtStart_ = page;
    return;
  }
  jumpTo(pixelsForPage(page));
}

TickerFuture PagePosition::animateToPage(double page, engine::Duration duration, const Curve& curve) {
  if (!hasViewportDimension() || pageExtent() <= 0) {
    pageAtStart_ = page;
    return TickerFuture::complete();
  }
  return animateTo(pixelsForPage(page), duration, curve);
}

// The page is read before the base class applies the new size. For example, page 2 at extent 300
// (600 pixels), after a change to extent 400, is corrected to the pixels for page 2 under the new
// size.
bool PagePosition::applyViewportDimension(double dimension) {
  const bool hadDimension = hasViewportDimension() && pageExtent() > 0;
  const double oldPage = hadDimension ? pixels() / pageExtent() : pageAtStart_;
  ScrollPosition::applyViewportDimension(dimension);
  const double wanted = pixelsForPage(oldPage);
  if (wanted == pixels()) return true;
  // After a correction it returns false; it returns true when the pixels were already right.
  correctPixels(wanted);
  return false;
}

std::unique_ptr<Simulation> PagePosition::createBallisticSimulation(double velocity) const {
  const ScrollMetrics m = metrics();
  // Without a page extent, or when out of range with no velocity, the base class's ballistic
  // behaviour applies.
  if (pageExtent() <= 0 || (m.outOfRange() && velocity == 0))
    return ScrollPosition::createBallisticSimulation(velocity);
  const Tolerance tolerance{.distance = 0.5, .velocity = 10};
  double page = pixels() / pageExtent();
  // A fling faster than 10 moves the page half a page its way before rounding. From page 1.3 at
  // velocity 50 this gives 1.8, which rounds to 2; at rest it gives 1.
  if (velocity < -tolerance.velocity) {
    page -= 0.5;
  } else if (velocity > tolerance.velocity) {
    page += 0.5;
  }
  const double target = std::clamp(std::round(page) * pageExtent(), m.minScrollExtent, m.maxScrollExtent);
  // A target within half a pixel needs no simulation, so nullptr is returned.
  if (std::fabs(target - pixels()) < tolerance.distance) return nullptr;
  return std::make_unique<SpringSimulation>(SpringDescription::withDampingRatio(0.5, 100, 1.1), pixels(), target,
                                            velocity, tolerance);
}

void PagePosition::pointerScroll(double delta) {
  if (delta == 0 || pageExtent() <= 0 || !physics().acceptsUserOffset(metrics())) return;
  const double direction = delta > 0 ? 1 : -1;
  // A turn counts as running only while an animation is active and a wheel target was set.
  const bool turning = wheelTarget_ && activity() == Activity::animate;
  // A turn already heading that way takes the wheel's further clicks.
  if (turning && (*wheelTarget_ - pixels() / pageExtent()) * direction > 0) return;
  const double from = std::round(pixels() / pageExtent());
  // The small epsilon absorbs float error, so 900 / 300 counts as 3 pages even if the quotient
  // lands just under 3.
  const double lastPage = std::floor(maxScrollExtent() / pageExtent() + 1e-9);
  const double target = std::clamp(from + direction, 0.0, lastPage);
  // While a turn runs, the same page is still re-aimed, so reversing direction at an edge heads
  // back.
  if (target == from && !turning) return;
  wheelTarget_ = target;
  (void)animateToPage(target, kPageTurnDuration, Curves::easeInOut);
}

}  // namespace toolkit
