/*
 * Keeps the scroll positions attached to one controller and passes commands on to them. jumpTo and
 * animateTo reach every attached position, while position and offset read a single one. Each
 * attach registers a listener that forwards the position's changes to the controller's own
 * listeners. detach erases the position and its listener at the same index, so positions_ and
 * listeners_ must stay in step. With no position attached, offset reports the initial offset,
 * which also seeds new positions that have no predecessor.
 */
#include "toolkit/scroll/scroll_controller.h"

#include <algorithm>
#include <cassert>

namespace toolkit {

ScrollController::ScrollController(ScrollControllerOptions options)
    : initialScrollOffset_(options.initialScrollOffset) {}

ScrollController::~ScrollController() = default;

ScrollPosition& ScrollController::position() const {
  assert(positions_.size() == 1 && "the controller needs exactly one attached scroll view");
  return *positions_.front();
}

double ScrollController::offset() const { return hasClients() ? position().pixels() : initialScrollOffset_; }

void ScrollController::jumpTo(double value) {
  // The loop runs over a copy, so positions attached or detached by listeners during a jump cannot
  // invalidate it.
  for (ScrollPosition* p : std::vector<ScrollPosition*>(positions_)) p->jumpTo(value);
}

TickerFuture ScrollController::animateTo(double value, engine::Duration duration, const Curve& curve) {
  if (!hasClients()) return TickerFuture::complete();
  // Only the first position's future is returned; the others run without anyone observing them.
  TickerFuture first = positions_.front()->animateTo(value, duration, curve);
  for (std::size_t i = 1; i < positions_.size(); ++i) (void)positions_[i]->animateTo(value, duration, curve);
  return first;
}

std::unique_ptr<ScrollPosition> ScrollController::createScrollPosition(Axis axis, ScrollPhysics physics,
                                                                       const ScrollPosition* old) {
  return std::make_unique<ScrollPosition>(axis, physics, old ? old->pixels() : initialScrollOffset_);
}

void ScrollController::attach(ScrollPosition& position) {
  assert(std::find(positions_.begin(), positions_.end(), &position) == positions_.end());
  positions_.push_back(&position);
  listeners_.push_back(position.addListener([this] { notifyListeners(); }));
}

void ScrollController::detach(ScrollPosition& position) {
  auto it = std::find(positions_.begin(), positions_.end(), &position);
  if (it == positions_.end()) return;
  const auto i = std::size_t(it - positions_.begin());
  positions_.erase(it);
  listeners_.erase(listeners_.begin() + std::ptrdiff_t(i));
}

}  // namespace toolkit
