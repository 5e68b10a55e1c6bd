/*
 * Holds one scroll offset and moves it by jumps, wheel steps, drags, curve animations and
 * ballistic glides. Each move goes to listeners and, through an optional delegate, out as start,
 * update, overscroll and end notifications. activity_ records what is moving the offset, and
 * beginActivity switches between activities. It stops the ticker and sends start or end when
 * scrolling begins or stops. Animations and glides run a Simulation on a Ticker whose ticks go
 * through setPixels, so the physics can cut a move at the content's ends. The viewport reports the
 * content extents, which clamp the offset except during a drag.
 */
#include "toolkit/scroll/scroll_position.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "toolkit/animation/ticker.h"

namespace toolkit {

namespace {

// Simulations take time as fractional seconds.
double seconds(engine::Duration d) { return std::chrono::duration<double>(d).count(); }

// From `from` to `to` in `duration`, shaped by `curve`; ends exactly at `to`.
class CurveSimulation final : public Simulation {
 public:
  CurveSimulation(double from, double to, engine::Duration duration, Curve curve)
      : from_(from), to_(to), duration_(std::max(1e-9, seconds(duration))), curve_(std::move(curve)) {}
  double x(double t) const override {
    if (t >= duration_) return to_;
    return from_ + (to_ - from_) * curve_.transform(t / duration_);
  }
  // Velocity is a forward difference of x over one millisecond.
  double dx(double t) const override { return (x(t + 1e-3) - x(t)) / 1e-3; }
  bool isDone(double t) const override { return t >= duration_; }

 private:
  double from_;
  double to_;
  double duration_;
  Curve curve_;
};

}  // namespace

ScrollPosition::ScrollPosition(Axis axis, ScrollPhysics physics, double initialPixels)
    : axis_(axis), physics_(physics), pixels_(initialPixels) {}

// The delegate is cleared first, so nothing from here on dispatches notifications. A pending
// animateTo future completes as interrupted instead of staying open.
ScrollPosition::~ScrollPosition() {
  delegate_ = nullptr;
  if (ticker_) ticker_->stop();
  finishRun(/*interrupted=*/true);
}

void ScrollPosition::setDelegate(ScrollPositionDelegate* delegate) {
  delegate_ = delegate;
  // Clearing the cached value makes the new delegate hear the answer even when it has not changed.
  canDrag_.reset();
  updateCanDrag();
}

ScrollMetrics ScrollPosition::metrics() const {
  return {pixels_, minScrollExtent_, maxScrollExtent_, viewportDimension_, axis_};
}

void ScrollPosition::setPhysics(ScrollPhysics physics) {
  if (physics_ == physics) return;
  physics_ = physics;
  updateCanDrag();
}

void ScrollPosition::updateCanDrag() {
  // Nothing is decided until both a delegate and content extents exist. setDelegate, setPhysics
  // and applyContentDimensions each run this check again.
  if (!delegate_ || !hasContentDimensions_) return;
  const bool can = physics_.acceptsUserOffset(metrics());
  if (canDrag_ == can) return;
  canDrag_ = can;
  delegate_->setCanDrag(can);
}

bool ScrollPosition::canScrollBy(double delta) const {
  if (!hasContentDimensions_ || !physics_.acceptsUserOffset(metrics())) return false;
  if (delta > 0) return pixels_ < maxScrollExtent_;
  if (delta < 0) return pixels_ > minScrollExtent_;
  return false;
}

// --- notifications ------------------------------------------------------------

void ScrollPosition::sendStart(const std::optional<DragStartDetails>& drag) {
  if (!delegate_) return;
  ScrollStartNotification n;
  n.metrics = metrics();
  n.dragDetails = drag;
  delegate_->dispatchScrollNotification(n);
}

void ScrollPosition::sendUpdate(double delta, const std::optional<DragUpdateDetails>& drag) {
  if (!delegate_) return;
  ScrollUpdateNotification n;
  n.metrics = metrics();
  n.scrollDelta = delta;
  n.dragDetails = drag;
  delegate_->dispatchScrollNotification(n);
}

void ScrollPosition::sendOverscroll(double overscroll, const std::optional<DragUpdateDetails>& drag) {
  if (!delegate_) return;
  OverscrollNotification n;
  n.metrics = metrics();
  n.overscroll = overscroll;
  n.dragDetails = drag;
  delegate_->dispatchScrollNotification(n);
}

void ScrollPosition::sendEnd(const std::optional<DragEndDetails>& drag) {
  if (!delegate_) return;
  ScrollEndNotification n;
  n.metrics = metrics();
  n.dragDetails = drag;
  delegate_->dispatchScrollNotification(n);
}

void ScrollPosition::setUserScrollDirection(ScrollDirection direction) {
  if (userScrollDirection_ == direction) return;
  userScrollDirection_ = direction;
  if (!delegate_) return;
  UserScrollNotification n;
  n.metrics = metrics();
  n.direction = direction;
  delegate_->dispatchScrollNotification(n);
}

// --- moving -------------------------------------------------------------------

double ScrollPosition::setPixels(double value) {
  // The result is the overscroll the physics refused. Example: extents 0..100, pixels 90, value
  // 120 gives overscroll 20. pixels becomes 100, and an update of 10 and an overscroll of 20 are
  // sent.
  if (value == pixels_) return 0;
  const double overscroll = physics_.applyBoundaryConditions(metrics(), value);
  const double target = value - overscroll;
  const double old = pixels_;
  if (target != old) {
    pixels_ = target;
    // A listener may destroy this position. The weak copy of alive_ is checked afterwards so that
    // no member is touched after that happens.
    const std::weak_ptr<bool> alive = alive_;
    notifyListeners();
    if (alive.expired()) return overscroll;
    sendUpdate(pixels_ - old, std::nullopt);
  }
  if (overscroll != 0) sendOverscroll(overscroll, std::nullopt);
  return overscroll;
}

// This skips the physics and sends no notifications; callers send their own.
void ScrollPosition::forcePixels(double value) {
  if (value == pixels_) return;
  pixels_ = value;
  notifyListeners();
}

void ScrollPosition::beginActivity(Activity next, const std::optional<DragStartDetails>& drag,
                                   const std::optional<DragEndDetails>& end) {
  // Start is sent only from idle to scrolling, and end only the other way. A switch between two
  // scrolling activities, such as drag to ballistic, sends neither. An animate or ballistic run
  // ended here completes its future as interrupted.
  const bool wasScrolling = activity_ != Activity::idle;
  if (ticker_) ticker_->stop();
  simulation_.reset();
  if (activity_ == Activity::animate || activity_ == Activity::ballistic) finishRun(/*interrupted=*/true);
  activity_ = next;
  const bool scrolling = next != Activity::idle;
  if (!wasScrolling && scrolling) sendStart(drag);
  if (wasScrolling && !scrolling) {
    setUserScrollDirection(ScrollDirection::idle);
    sendEnd(end);
  }
}

void ScrollPosition::goIdle() { beginActivity(Activity::idle); }

void ScrollPosition::jumpTo(double value) {
  // Any running activity ends with its own end notification, then the jump reports itself as a
  // separate start, update and end.
  goIdle();
  if (hasContentDimensions_) value = std::clamp(value, minScrollExtent_, maxScrollExtent_);
  if (value == pixels_) return;
  const double old = pixels_;
  forcePixels(value);
  sendStart(std::nullopt);
  sendUpdate(pixels_ - old, std::nullopt);
  sendEnd(std::nullopt);
}

TickerFuture ScrollPosition::animateTo(double value, engine::Duration duration, const Curve& curve) {
  if (hasContentDimensions_) value = std::clamp(value, minScrollExtent_, maxScrollExtent_);
  // Example: with extents 0..100, animateTo(150) targets 100. If pixels is already 100, or the
  // duration is not positive, the call jumps and returns a completed future.
  if (value == pixels_ || duration <= engine::Duration::zero()) {
    jumpTo(value);
    return TickerFuture::complete();
  }
  beginActivity(Activity::animate);
  // Each run gets a fresh completer and interruption flag. The returned future holds the flag,
  // which finishRun sets before it completes the run.
  run_.emplace();
  runInterrupted_ = std::make_shared<bool>(false);
  TickerFuture future(run_->future(), runInterrupted_);
  runSimulation(std::make_unique<CurveSimulation>(pixels_, value, duration, curve), Activity::animate);
  return future;
}

void ScrollPosition::pointerScroll(double delta) {
  if (delta == 0) return;
  double target = pixels_ + delta;
  if (hasContentDimensions_) target = std::clamp(target, minScrollExtent_, maxScrollExtent_);
  if (target == pixels_) return;
  goIdle();
  // A positive delta raises the offset, which is the reverse direction. This matches dragUpdate,
  // where a negative pointer delta raises it.
  setUserScrollDirection(delta > 0 ? ScrollDirection::reverse : ScrollDirection::forward);
  const double old = pixels_;
  forcePixels(target);
  sendStart(std::nullopt);
  sendUpdate(pixels_ - old, std::nullopt);
  sendEnd(std::nullopt);
  setUserScrollDirection(ScrollDirection::idle);
}

// --- drags --------------------------------------------------------------------

void ScrollPosition::dragStart(const DragStartDetails& details) {
  // A glide or animation under way ends first, so the drag is a scroll of
  // its own (its start carries the drag).
  goIdle();
  beginActivity(Activity::drag, details);
}

void ScrollPosition::dragUpdate(const DragUpdateDetails& details) {
  if (activity_ != Activity::drag) return;
  // primaryDelta, when present, is used instead of the component along the axis.
  const double delta = details.primaryDelta.value_or(axis_ == Axis::vertical ? details.delta.y : details.delta.x);
  if (delta == 0) return;
  // The content follows the pointer: a drag down shows what is above.
  setUserScrollDirection(delta > 0 ? ScrollDirection::forward : ScrollDirection::reverse);
  // The offset moves against the pointer and is cut at the ends as in setPixels. Here the
  // notifications carry the drag's details.
  const double value = pixels_ - delta;
  const double overscroll = physics_.applyBoundaryConditions(metrics(), value);
  const double target = value - overscroll;
  if (target != pixels_) {
    const double old = pixels_;
    pixels_ = target;
    const std::weak_ptr<bool> alive = alive_;
    notifyListeners();
    if (alive.expired()) return;
    sendUpdate(pixels_ - old, details);
  }
  if (overscroll != 0) sendOverscroll(overscroll, details);
}

void ScrollPosition::dragEnd(const DragEndDetails& details) {
  if (activity_ != Activity::drag) return;
  // Release velocity in offset units: the opposite of the pointer's.
  const double pointerVelocity = details.primaryVelocity.value_or(
      axis_ == Axis::vertical ? details.velocity.pixelsPerSecond.y : details.velocity.pixelsPerSecond.x);
  // Negating the pointer velocity gives the offset velocity: an upward fling (negative y) glides
  // the offset towards the end.
  std::unique_ptr<Simulation> glide = createBallisticSimulation(-pointerVelocity);
  if (!glide) {
    // Without a glide, the drag's end details go into the end notification.
    beginActivity(Activity::idle, std::nullopt, details);
    return;
  }
  runSimulation(std::move(glide), Activity::ballistic);
}

void ScrollPosition::dragCancel() {
  if (activity_ == Activity::drag) goBallistic(0);
}

void ScrollPosition::goBallistic(double velocity) {
  std::unique_ptr<Simulation> glide = createBallisticSimulation(velocity);
  if (!glide) {
    goIdle();
    return;
  }
  // Coming from a drag, no start is sent, because scrolling is already under way.
  if (activity_ == Activity::idle) beginActivity(Activity::ballistic);
  runSimulation(std::move(glide), Activity::ballistic);
}

std::unique_ptr<Simulation> ScrollPosition::createBallisticSimulation(double velocity) const {
  if (!hasContentDimensions_) return nullptr;
  return physics_.createBallisticSimulation(metrics(), velocity);
}

void ScrollPosition::runSimulation(std::unique_ptr<Simulation> simulation, Activity kind) {
  if (ticker_) ticker_->stop();
  simulation_ = std::move(simulation);
  activity_ = kind;
  // The ticker is created on first use and reused for later runs. The destructor stops it before
  // the position goes away.
  if (!ticker_) ticker_ = std::make_unique<Ticker>([this](engine::Duration elapsed) { tick(elapsed); });
  ticker_->start();
}

void ScrollPosition::tick(engine::Duration elapsed) {
  if (!simulation_) return;
  const double t = seconds(elapsed);
  const bool done = simulation_->isDone(t);
  // A finished simulation lands on its resting position if it has one, otherwise on x at that
  // time.
  const double value = done ? simulation_->restingPosition().value_or(simulation_->x(t)) : simulation_->x(t);
  const std::weak_ptr<bool> alive = alive_;
  const double overscroll = setPixels(value);
  if (alive.expired()) return;
  if (done || overscroll != 0) {
    // Arrived, or stopped by an end.
    if (activity_ == Activity::animate && !done) {
      goIdle();
      return;
    }
    if (activity_ == Activity::animate) {
      // Mark the run as finished (not interrupted) before going idle.
      ticker_->stop();
      simulation_.reset();
      finishRun(/*interrupted=*/false);
    }
    goIdle();
  }
}

void ScrollPosition::finishRun(bool interrupted) {
  if (!run_) return;
  *runInterrupted_ = interrupted;
  engine::Completer<void> run = std::move(*run_);
  run_.reset();
  run.complete();
}

// --- the viewport's side ----------------------------------------------------------

bool ScrollPosition::applyViewportDimension(double dimension) {
  hasViewportDimension_ = true;
  viewportDimension_ = dimension;
  return true;
}

bool ScrollPosition::applyContentDimensions(double minScrollExtent, double maxScrollExtent) {
  // A maximum below the minimum is raised to it, so the range is never inverted: min 50, max 20
  // becomes 50..50.
  maxScrollExtent = std::max(minScrollExtent, maxScrollExtent);
  const bool changed =
      !hasContentDimensions_ || minScrollExtent != minScrollExtent_ || maxScrollExtent != maxScrollExtent_;
  minScrollExtent_ = minScrollExtent;
  maxScrollExtent_ = maxScrollExtent;
  hasContentDimensions_ = true;
  if (changed) updateCanDrag();
  // The content shrank under the offset: stay within it (a drag keeps its
  // place: it is clamped as it moves).
  if (activity_ != Activity::drag && (pixels_ < minScrollExtent_ || pixels_ > maxScrollExtent_)) {
    // Returns false when the offset had to be corrected, and true otherwise.
    correctPixels(std::clamp(pixels_, minScrollExtent_, maxScrollExtent_));
    return false;
  }
  return true;
}

}  // namespace toolkit
