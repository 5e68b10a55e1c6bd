/*
 * Holds the single current frame scheduler, reached through instance(). It runs each frame's
 * callbacks in phases: one-shot transient callbacks, then persistent callbacks, then post-frame
 * callbacks, then back to idle. scheduleFrame asks the host for a frame at most once until
 * handleBeginFrame clears the flag. Timing callbacks are kept by id and receive batches of frame
 * timings.
 */
#include "toolkit/core/frame_scheduler.h"

#include <cassert>

namespace toolkit {

namespace {
FrameScheduler* current = nullptr;
}  // namespace

FrameScheduler::FrameScheduler(std::function<void()> requestFrame) : requestFrame_(std::move(requestFrame)) {
  assert(!current && "one FrameScheduler at a time");
  current = this;
}

FrameScheduler::~FrameScheduler() {
  if (current == this) current = nullptr;
}

FrameScheduler& FrameScheduler::instance() {
  assert(current && "no FrameScheduler: create a ViewBinding (or a ViewTester) first");
  return *current;
}

void FrameScheduler::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  if (requestFrame_) requestFrame_();
}

void FrameScheduler::ensureVisualUpdate() {
  // During the transient and persistent phases the running frame still has its later steps ahead,
  // so no new frame is requested.
  if (phase_ == SchedulerPhase::transientCallbacks || phase_ == SchedulerPhase::persistentCallbacks) return;
  scheduleFrame();
}

FrameScheduler::CallbackId FrameScheduler::scheduleFrameCallback(FrameCallback callback) {
  const CallbackId id = nextId_++;
  // Ids come from the same counter as timing callbacks, so an id is never reused by either kind.
  transient_.emplace(id, std::move(callback));
  scheduleFrame();
  return id;
}

void FrameScheduler::cancelFrameCallback(CallbackId id) { transient_.erase(id); }

void FrameScheduler::addPersistentFrameCallback(FrameCallback callback) { persistent_.push_back(std::move(callback)); }

void FrameScheduler::addPostFrameCallback(FrameCallback callback) {
  postFrame_.push_back(std::move(callback));
  // Added during a frame's build/layout/paint, it runs at the end of that
  // frame; otherwise a frame has to come.
  if (phase_ == SchedulerPhase::idle || phase_ == SchedulerPhase::postFrameCallbacks) scheduleFrame();
}

FrameScheduler::CallbackId FrameScheduler::addTimingsCallback(TimingsCallback callback) {
  const CallbackId id = nextId_++;
  timings_.emplace(id, std::move(callback));
  return id;
}

void FrameScheduler::removeTimingsCallback(CallbackId id) { timings_.erase(id); }

void FrameScheduler::handleBeginFrame(engine::TimePoint frameTime) {
  frameScheduled_ = false;
  frameTime_ = frameTime;
  ++frameNumber_;

  phase_ = SchedulerPhase::transientCallbacks;
  // Moved out first: callbacks scheduled from inside this loop go into the next frame, and
  // cancelling by id here no longer affects this frame's set.
  auto transient = std::move(transient_);
  transient_.clear();
  for (auto& [id, callback] : transient) callback(frameTime);

  phase_ = SchedulerPhase::persistentCallbacks;
  // Indexing instead of iterators lets a callback append another persistent callback, which then
  // also runs this frame.
  for (std::size_t i = 0; i < persistent_.size(); ++i) persistent_[i](frameTime);

  phase_ = SchedulerPhase::postFrameCallbacks;
  // Post-frame callbacks added while these run land in the fresh list, and addPostFrameCallback
  // requests another frame for them.
  auto post = std::move(postFrame_);
  postFrame_.clear();
  for (auto& callback : post) callback(frameTime);
  phase_ = SchedulerPhase::idle;
}

void FrameScheduler::handleTiming(const engine::FrameTiming& timing) { handleTimings({timing}); }

void FrameScheduler::handleTimings(const std::vector<engine::FrameTiming>& batch) {
  if (batch.empty()) return;
  // Iterates a copy so callbacks may add or remove timing callbacks; one removed meanwhile is
  // skipped by the count check.
  auto callbacks = timings_;
  for (auto& [id, callback] : callbacks) {
    if (timings_.count(id)) callback(batch);
  }
}

}  // namespace toolkit
