// engine::Timer: one-shot and periodic timers on the current EventLoop.
//
// A Timer is a handle: copies share one timer, and dropping every handle does
// not cancel it (keep a handle to cancel). Callbacks run as tasks of the loop
// the timer was started on; cancel() from that loop's thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/async/event_loop.h"
#include "engine/export.h"

namespace engine {

class ENGINE_API Timer {
 public:
  Timer() = default;

  // Runs `callback` once after `delay`.
  static Timer start(Duration delay, std::function<void()> callback);
  // Runs `callback` every `period` until cancelled; the first run is one
  // period from now. The callback may cancel its own timer.
  static Timer periodic(Duration period, std::function<void(Timer&)> callback);

  // Stops the timer; harmless when it already ran, was cancelled, or its loop
  // is gone.
  void cancel();
  bool isActive() const;
  // How many times a periodic timer has fired (one-shot: 0 or 1).
  int tick() const;

 private:
  struct State;
  explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static void schedule(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

}  // namespace engine
