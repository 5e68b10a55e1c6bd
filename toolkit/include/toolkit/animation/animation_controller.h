// toolkit::AnimationController: an Animation<double> driven by a Ticker,
// from lowerBound (0) to upperBound (1) over `duration`.
//
//   AnimationController controller_{{.duration = std::chrono::milliseconds(300)}};
//   controller_.forward();                  // status forward, then completed
//   controller_.reverse();                  // status reverse, then dismissed
//   controller_.repeat({.mode = RepeatMode::reverse});   // back and forth until stopped
//   controller_.animateTo(0.5, std::chrono::milliseconds(150), Curves::easeOut);
//   ListenableBuilder{.listenable = &controller_, .builder = ...}
//
// A run from the middle takes the matching share of the duration. Each new
// run replaces the one before (whose TickerFuture then completes as
// stopped). Listeners hear every tick; status listeners every change of
// status. The controller needs a running ViewBinding (or ViewTester) only
// while it runs; setting the value does not.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "toolkit/animation/animation.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/animation/ticker_future.h"

namespace toolkit {

class Ticker;

struct AnimationControllerOptions {
  double value = 0;
  engine::Duration duration{};
  // Default: `duration`.
  std::optional<engine::Duration> reverseDuration;
  double lowerBound = 0;
  double upperBound = 1;
};

enum class RepeatMode { restart, reverse };

struct RepeatOptions {
  // Default: the bounds.
  std::optional<double> min;
  std::optional<double> max;
  RepeatMode mode = RepeatMode::restart;
  // One pass from min to max; default: the duration.
  std::optional<engine::Duration> period;
};

class AnimationController final : public Animation<double> {
 public:
  explicit AnimationController(AnimationControllerOptions options = {});
  ~AnimationController() override;

  // Animation:
  double value() const override { return value_; }
  AnimationStatus status() const override { return status_; }

  // Stops any run, sets the value (clamped to the bounds) and notifies.
  void setValue(double value);
  // Units per second of the current run; 0 when stopped.
  double velocity() const;
  double lowerBound() const { return lowerBound_; }
  double upperBound() const { return upperBound_; }
  engine::Duration duration() const { return duration_; }
  void setDuration(engine::Duration duration) { duration_ = duration; }
  void setReverseDuration(std::optional<engine::Duration> duration) { reverseDuration_ = duration; }

  TickerFuture forward(std::optional<double> from = std::nullopt);
  TickerFuture reverse(std::optional<double> from = std::nullopt);
  // To `target` over `duration` (default: the matching share of the
  // duration), shaped by `curve`; the status says forward.
  TickerFuture animateTo(double target, std::optional<engine::Duration> duration = std::nullopt,
                         const Curve& curve = Curve());
  // The same, but the status says reverse.
  TickerFuture animateBack(double target, std::optional<engine::Duration> duration = std::nullopt,
                           const Curve& curve = Curve());
  // Runs until stopped; its future completes only then.
  TickerFuture repeat(const RepeatOptions& options = {});
  // A critically damped spring towards the upper bound (velocity > 0) or
  // the lower bound (velocity < 0), starting at `velocity` units/second.
  TickerFuture fling(double velocity = 1.0);
  // Runs `simulation` (its x is the value) until it is done.
  TickerFuture animateWith(std::unique_ptr<Simulation> simulation);
  // Stops where it is; the status stays what it was (forward or reverse).
  void stop();
  // Stops and goes back to the lower bound.
  void reset() { setValue(lowerBound_); }

 private:
  enum class Direction { forward, reverse };
  TickerFuture animateToInternal(double target, std::optional<engine::Duration> duration, const Curve& curve);
  TickerFuture startSimulation(std::unique_ptr<Simulation> simulation);
  void tick(engine::Duration elapsed);
  // Ends the current run, completing its future (stopped or not).
  void endRun(bool stopped);
  void checkStatusChanged();
  void setStatusFromValue();

  double value_;
  double lowerBound_;
  double upperBound_;
  engine::Duration duration_;
  std::optional<engine::Duration> reverseDuration_;
  AnimationStatus status_ = AnimationStatus::dismissed;
  AnimationStatus lastReportedStatus_ = AnimationStatus::dismissed;
  Direction direction_ = Direction::forward;
  std::unique_ptr<Simulation> simulation_;
  double lastElapsed_ = 0;
  std::unique_ptr<Ticker> ticker_;
  std::optional<engine::Completer<void>> run_;
  std::shared_ptr<bool> runStopped_;
};

}  // namespace toolkit
