#include "toolkit/animation/ticker.h"

#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/view_binding.h"

namespace toolkit {

Ticker::Ticker(TickCallback onTick) : onTick_(std::move(onTick)) {}

Ticker::~Ticker() { stop(); }

void Ticker::start() {
  stop();
  active_ = true;
  startTime_.reset();
  scheduleTick();
  // Started while a frame is being made (a build or a layout): that frame's
  // time is the start, so the first tick already shows time passing.
  const FrameScheduler& scheduler = binding_->scheduler();
  if (scheduler.phase() == SchedulerPhase::transientCallbacks ||
      scheduler.phase() == SchedulerPhase::persistentCallbacks) {
    startTime_ = scheduler.currentFrameTime();
  }
}

void Ticker::stop() {
  active_ = false;
  startTime_.reset();
  if (!callbackId_) return;
  // The binding may be gone already (a controller that outlives its tester).
  ViewBinding* binding = ViewBinding::instanceOrNull();
  if (binding && binding == binding_) binding->scheduler().cancelFrameCallback(*callbackId_);
  callbackId_.reset();
}

void Ticker::scheduleTick() {
  std::weak_ptr<char> alive = alive_;
  binding_ = &ViewBinding::instance();
  callbackId_ = binding_->scheduler().scheduleFrameCallback([this, alive](engine::TimePoint frameTime) {
    if (alive.expired()) return;
    tick(frameTime);
  });
}

void Ticker::tick(engine::TimePoint frameTime) {
  callbackId_.reset();
  if (!active_) return;
  if (!startTime_) startTime_ = frameTime;
  const std::weak_ptr<char> alive = alive_;
  onTick_(frameTime - *startTime_);
  // The callback may have stopped, restarted or destroyed this ticker.
  if (alive.expired() || !active_ || callbackId_) return;
  scheduleTick();
}

}  // namespace toolkit
