// toolkit::TickerFuture: the end of one run of an AnimationController
// (forward, reverse, animateTo, …). Not [[nodiscard]]: most callers start a
// run and move on; those who wait do
//
//   auto done = controller.forward().done();
//   co_await done;
//
// done() completes when the run ends: it reached its target, or it was
// stopped or replaced by another run (then wasStopped() is true). When the
// controller is destroyed mid-run the future never completes (its waiters
// are released, see engine::Future).
#pragma once

#include <memory>

#include "engine/async/future.h"

namespace toolkit {

class TickerFuture {
 public:
  // `stopped` is set before `future` completes when the run was cut short.
  TickerFuture(engine::Future<void> future, std::shared_ptr<bool> stopped)
      : future_(std::move(future)), stopped_(std::move(stopped)) {}
  // An already finished run (a run of no length).
  static TickerFuture complete();

  [[nodiscard]] engine::Future<void> done() const { return future_; }
  bool isCompleted() const { return future_.isCompleted(); }
  // After completion: the run was stopped before reaching its target.
  bool wasStopped() const { return stopped_ && *stopped_; }

 private:
  engine::Future<void> future_;
  std::shared_ptr<bool> stopped_;
};

}  // namespace toolkit
