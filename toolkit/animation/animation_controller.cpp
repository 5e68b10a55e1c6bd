/*
 * Drives a value between lowerBound_ and upperBound_ over time. Every run (forward, reverse,
 * animateTo, animateBack, repeat, fling, animateWith) stops the previous one and installs a
 * Simulation; a shared Ticker feeds elapsed time into tick. Each value change notifies value
 * listeners first. Status is then recomputed, and status listeners hear it only when it differs
 * from lastReportedStatus_. Each run owns a completer behind its TickerFuture, completed on finish
 * or on stop(), and runStopped_ records which.
 */
#include "toolkit/animation/animation_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "toolkit/animation/spring_simulation.h"
#include "toolkit/animation/ticker.h"

namespace toolkit {

namespace {

double seconds(engine::Duration d) { return std::chrono::duration<double>(d).count(); }

// From `begin` to `end` in `duration`, shaped by `curve`.
class InterpolationSimulation final : public Simulation {
 public:
  InterpolationSimulation(double begin, double end, engine::Duration duration, Curve curve)
      : begin_(begin), end_(end), duration_(seconds(duration)), curve_(std::move(curve)) {}

  double x(double t) const override {
    // Example: begin 0, end 1, duration 0.2 s, t = 0.05 s gives progress 0.25, so the result is
    // curve(0.25).
    const double progress = std::clamp(t / duration_, 0.0, 1.0);
    // The endpoints skip the curve, so a run lands exactly on its target.
    if (progress == 0) return begin_;
    if (progress == 1) return end_;
    return begin_ + (end_ - begin_) * curve_.transform(progress);
  }
  double dx(double t) const override {
    // Central difference over ±1 ms. Near either end, the clamp flattens one side of it.
    const double step = 1e-3;
    return (x(t + step) - x(t - step)) / (2 * step);
  }
  // Once done, tick has just taken x at or past the duration, which is end_ exactly.
  bool isDone(double t) const override { return t >= duration_; }

 private:
  double begin_;
  double end_;
  double duration_;
  Curve curve_;
};

// Between min and max forever, restarting or bouncing.
class RepeatingSimulation final : public Simulation {
 public:
  // initialT_ places the start inside the first pass. For min 0, max 1, period 2 s and initial
  // 0.25, initialT_ is 0.5 s; with min equal to max it is 0.
  RepeatingSimulation(double initial, double min, double max, RepeatMode mode, engine::Duration period)
      : min_(min),
        max_(max),
        mode_(mode),
        period_(seconds(period)),
        initialT_(max == min ? 0 : (initial - min) / (max - min) * period_) {}

  double x(double t) const override {
    const double total = t + initialT_;
    const double passes = total / period_;
    // The fraction of the current pass. At total 2.5 s with a 2 s period, passes is 1.25 and
    // within is 0.25.
    const double within = passes - std::floor(passes);
    // Odd passes run from max to min in reverse mode. The same example gives 1 − 0.25 = 0.75.
    if (isReversing(t)) return max_ + (min_ - max_) * within;
    return min_ + (max_ - min_) * within;
  }
  // The slope is constant because motion inside a pass is linear.
  double dx(double t) const override { return (isReversing(t) ? -1 : 1) * (max_ - min_) / period_; }
  // Never finishes: only stop() or a new run ends it, so its future completes only as stopped.
  bool isDone(double) const override { return false; }
  bool isReversing(double t) const {
    return mode_ == RepeatMode::reverse && static_cast<long long>(std::floor((t + initialT_) / period_)) % 2 == 1;
  }

 private:
  double min_;
  double max_;
  RepeatMode mode_;
  double period_;
  double initialT_;
};

}  // namespace

AnimationController::AnimationController(AnimationControllerOptions options)
    : value_(std::clamp(options.value, options.lowerBound, options.upperBound)),
      lowerBound_(options.lowerBound),
      upperBound_(options.upperBound),
      duration_(options.duration),
      reverseDuration_(options.reverseDuration) {
  assert(lowerBound_ <= upperBound_ && "the lower bound is above the upper bound");
  setStatusFromValue();
  // Matching lastReportedStatus_ means construction notifies nobody.
  lastReportedStatus_ = status_;
}

AnimationController::~AnimationController() {
  // Stopping the ticker keeps it from calling tick on a destroyed controller.
  if (ticker_) ticker_->stop();
}

// Exact equality: only a value sitting on a bound is dismissed or completed. Anything between
// takes its status from the last direction.
void AnimationController::setStatusFromValue() {
  if (value_ == lowerBound_) {
    status_ = AnimationStatus::dismissed;
  } else if (value_ == upperBound_) {
    status_ = AnimationStatus::completed;
  } else {
    status_ = direction_ == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
  }
}

// Any running animation stops first, and its future completes as stopped.
void AnimationController::setValue(double value) {
  stop();
  value_ = std::clamp(value, lowerBound_, upperBound_);
  const std::weak_ptr<bool> alive = aliveToken();
  notifyListeners();
  // A value listener may have destroyed the controller; return before touching members.
  if (alive.expired()) return;
  setStatusFromValue();
  checkStatusChanged();
}

double AnimationController::velocity() const {
  if (!isAnimating() || !simulation_) return 0;
  return simulation_->dx(lastElapsed_);
}

TickerFuture AnimationController::forward(std::optional<double> from) {
  // Jumping to from goes through setValue, which also stops the current run.
  if (from) setValue(*from);
  direction_ = Direction::forward;
  return animateToInternal(upperBound_, std::nullopt, Curve());
}

TickerFuture AnimationController::reverse(std::optional<double> from) {
  if (from) setValue(*from);
  direction_ = Direction::reverse;
  return animateToInternal(lowerBound_, std::nullopt, Curve());
}

TickerFuture AnimationController::animateTo(double target, std::optional<engine::Duration> duration,
                                            const Curve& curve) {
  // animateTo always counts as forward, so it ends completed even when the target is below the
  // value; animateBack ends dismissed.
  direction_ = Direction::forward;
  return animateToInternal(target, duration, curve);
}

TickerFuture AnimationController::animateBack(double target, std::optional<engine::Duration> duration,
                                              const Curve& curve) {
  direction_ = Direction::reverse;
  return animateToInternal(target, duration, curve);
}

TickerFuture AnimationController::animateToInternal(double target, std::optional<engine::Duration> duration,
                                                    const Curve& curve) {
  target = std::clamp(target, lowerBound_, upperBound_);
  engine::Duration length{};
  // An explicit duration is used whole, whatever the distance, unless the value is already at the
  // target.
  if (duration) {
    length = target == value_ ? engine::Duration::zero() : *duration;
  } else {
    // With no duration, the full duration is scaled by the share of the range to cover. For bounds
    // 0–1, value 0.25, target 1 and 300 ms, the length is 225 ms. Going in reverse uses
    // reverseDuration_ when it is set.
    const double range = upperBound_ - lowerBound_;
    const double share = range > 0 ? std::fabs(target - value_) / range : 0;
    const engine::Duration full = direction_ == Direction::reverse && reverseDuration_ ? *reverseDuration_ : duration_;
    length = std::chrono::duration_cast<engine::Duration>(full * share);
  }
  stop();
  // A zero length jumps straight to the target and notifies only if the value moved. It then
  // reports the final status and returns an already completed future; a controller with equal
  // bounds always takes this path.
  if (length <= engine::Duration::zero()) {
    const std::weak_ptr<bool> alive = aliveToken();
    if (value_ != target) {
      value_ = target;
      notifyListeners();
      if (alive.expired()) return TickerFuture::complete();
    }
    status_ = direction_ == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
    checkStatusChanged();
    return TickerFuture::complete();
  }
  return startSimulation(std::make_unique<InterpolationSimulation>(value_, target, length, curve));
}

TickerFuture AnimationController::repeat(const RepeatOptions& options) {
  // min and max default to the bounds, and period defaults to the forward duration.
  const double min = options.min.value_or(lowerBound_);
  const double max = options.max.value_or(upperBound_);
  const engine::Duration period = options.period.value_or(duration_);
  assert(period > engine::Duration::zero() && "repeat() needs a period or a duration");
  assert(min <= max);
  direction_ = Direction::forward;
  stop();
  // The current value, clamped into [min, max], is where repetition resumes.
  return startSimulation(
      std::make_unique<RepeatingSimulation>(std::clamp(value_, min, max), min, max, options.mode, period));
}

TickerFuture AnimationController::fling(double velocity) {
  const Tolerance tolerance{};
  // Zero velocity counts as forward.
  direction_ = velocity < 0 ? Direction::reverse : Direction::forward;
  // The spring aims past the bound by the tolerance distance, so it crosses the bound; tick clamps
  // the value back onto it.
  const double target = velocity < 0 ? lowerBound_ - tolerance.distance : upperBound_ + tolerance.distance;
  stop();
  return startSimulation(std::make_unique<SpringSimulation>(SpringDescription::withDampingRatio(1, 500, 1), value_,
                                                            target, velocity, tolerance));
}

TickerFuture AnimationController::animateWith(std::unique_ptr<Simulation> simulation) {
  direction_ = Direction::forward;
  stop();
  return startSimulation(std::move(simulation));
}

// The value jumps to x(0) here, but value listeners hear nothing until the first tick. The ticker
// is created once and reused for later runs.
TickerFuture AnimationController::startSimulation(std::unique_ptr<Simulation> simulation) {
  simulation_ = std::move(simulation);
  lastElapsed_ = 0;
  value_ = std::clamp(simulation_->x(0), lowerBound_, upperBound_);
  if (!ticker_) ticker_ = std::make_unique<Ticker>([this](engine::Duration elapsed) { tick(elapsed); });
  ticker_->start();
  run_.emplace();
  // A fresh flag per run, so futures from earlier runs keep their own outcome.
  runStopped_ = std::make_shared<bool>(false);
  TickerFuture future(run_->future(), runStopped_);
  status_ = direction_ == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
  checkStatusChanged();
  return future;
}

void AnimationController::tick(engine::Duration elapsed) {
  if (!simulation_) return;
  lastElapsed_ = seconds(elapsed);
  value_ = std::clamp(simulation_->x(lastElapsed_), lowerBound_, upperBound_);
  // For repeating runs, direction and status follow the current pass, so in reverse mode listeners
  // hear forward and reverse alternate.
  if (auto* repeating = dynamic_cast<RepeatingSimulation*>(simulation_.get())) {
    direction_ = repeating->isReversing(lastElapsed_) ? Direction::reverse : Direction::forward;
    status_ = direction_ == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
  }
  // Finishing completes the run's future as not stopped before listeners are notified of the final
  // value.
  if (simulation_->isDone(lastElapsed_)) {
    status_ = direction_ == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
    ticker_->stop();
    simulation_.reset();
    endRun(/*stopped=*/false);
  }
  const std::weak_ptr<bool> alive = aliveToken();
  notifyListeners();
  if (alive.expired()) return;
  checkStatusChanged();
}

void AnimationController::stop() {
  if (ticker_) ticker_->stop();
  simulation_.reset();
  endRun(/*stopped=*/true);
}

void AnimationController::endRun(bool stopped) {
  if (!run_) return;
  *runStopped_ = stopped;
  // run_ is cleared before completing, so anything completion triggers sees no run. A run it
  // starts is not reset afterwards.
  engine::Completer<void> run = std::move(*run_);
  run_.reset();
  run.complete();
}

void AnimationController::checkStatusChanged() {
  // Repeated statuses are swallowed, so listeners hear only changes.
  if (status_ == lastReportedStatus_) return;
  lastReportedStatus_ = status_;
  notifyStatusListeners(status_);
}

TickerFuture TickerFuture::complete() {
  engine::Completer<void> done;
  done.complete();
  return TickerFuture(done.future(), std::make_shared<bool>(false));
}

}  // namespace toolkit
