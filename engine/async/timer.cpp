/*
 * Runs a callback once after a delay, or again and again every period, on the event loop that is
 * current when the timer is created. Both factories fill a shared State and call schedule, which
 * registers one loop timer whose closure keeps that State alive. A periodic timer registers again
 * after each callback unless it was cancelled meanwhile. Every handle shares the State, so a
 * cancel through any handle stops later runs, including one made through the handle passed to the
 * callback.
 */
#include "engine/async/timer.h"

#include <cassert>

namespace engine {

struct Timer::State {
  EventLoop* loop = nullptr;
  std::weak_ptr<void> loopAlive;
  TimerId id = 0;
  Duration period{};
  bool periodic = false;
  bool active = true;
  int tick = 0;
  std::function<void()> oneShot;
  std::function<void(Timer&)> repeating;
};

void Timer::schedule(const std::shared_ptr<State>& state) {
  const Duration delay = state->period;
  state->id = state->loop->addTimer(delay, [state] {
    if (!state->active) return;
    ++state->tick;
    if (!state->periodic) {
      state->active = false;
      // The one-shot callback is moved out before it runs, so the State no longer holds it once it
      // has fired.
      auto callback = std::move(state->oneShot);
      callback();
      return;
    }
    Timer self(state);
    state->repeating(self);
    if (state->active) schedule(state);
  });
}

Timer Timer::start(Duration delay, std::function<void()> callback) {
  auto state = std::make_shared<State>();
  state->loop = &EventLoop::current();
  state->loopAlive = state->loop->aliveToken();
  state->period = delay;
  state->oneShot = std::move(callback);
  schedule(state);
  return Timer(state);
}

Timer Timer::periodic(Duration period, std::function<void(Timer&)> callback) {
  auto state = std::make_shared<State>();
  state->loop = &EventLoop::current();
  state->loopAlive = state->loop->aliveToken();
  state->period = period;
  state->periodic = true;
  state->repeating = std::move(callback);
  schedule(state);
  return Timer(state);
}

void Timer::cancel() {
  if (!state_ || !state_->active) return;
  state_->active = false;
  // Once the loop's alive token has expired, the loop is never called; only the active flag is
  // cleared.
  if (state_->loopAlive.expired()) return;
  state_->loop->cancelTimer(state_->id);
}

bool Timer::isActive() const { return state_ && state_->active; }

int Timer::tick() const { return state_ ? state_->tick : 0; }

}  // namespace engine
