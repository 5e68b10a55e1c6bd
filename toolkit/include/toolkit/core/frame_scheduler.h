// toolkit::FrameScheduler: when frames run and what runs in them.
//
// A frame is requested from the platform once, however often it is asked
// for before it comes. A frame runs, in order: the transient callbacks
// (animation tickers, once each), the persistent ones (build, layout, paint
// and present: the ViewBinding's), then the post-frame callbacks (once
// each). Adding a transient or post-frame callback schedules a frame.
// Frame timings (build and raster times of presented frames) go to the
// timings callbacks as they arrive, one batch per report: a platform that
// rasterizes on another thread may report several frames at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/embedder/frame_timing.h"

namespace toolkit {

enum class SchedulerPhase { idle, transientCallbacks, persistentCallbacks, postFrameCallbacks };

class FrameScheduler {
 public:
  using FrameCallback = std::function<void(engine::TimePoint frameTime)>;
  using TimingsCallback = std::function<void(const std::vector<engine::FrameTiming>& timings)>;
  using CallbackId = std::uint64_t;

  // `requestFrame` asks the platform for a frame.
  explicit FrameScheduler(std::function<void()> requestFrame);
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // The scheduler of the running ViewBinding; asserts there is one.
  static FrameScheduler& instance();

  void scheduleFrame();
  // A frame is needed to show a change: scheduled unless the current frame
  // will still build, lay out and paint it.
  void ensureVisualUpdate();
  bool hasScheduledFrame() const { return frameScheduled_; }

  // Runs once at the start of the next frame.
  [[nodiscard]] CallbackId scheduleFrameCallback(FrameCallback callback);
  void cancelFrameCallback(CallbackId id);
  // Runs in every frame.
  void addPersistentFrameCallback(FrameCallback callback);
  // Runs once after the next frame (or the current one, when added during
  // its build, layout or paint).
  void addPostFrameCallback(FrameCallback callback);

  [[nodiscard]] CallbackId addTimingsCallback(TimingsCallback callback);
  // A callback may remove itself (or another) while a batch is delivered;
  // a removed one hears nothing more, not even the rest of that round.
  void removeTimingsCallback(CallbackId id);
  std::size_t timingsCallbackCount() const { return timings_.size(); }

  // The platform's side.
  void handleBeginFrame(engine::TimePoint frameTime);
  void handleTiming(const engine::FrameTiming& timing);
  // Several frames reported together, in the order they were presented;
  // every callback gets the whole batch in one call.
  void handleTimings(const std::vector<engine::FrameTiming>& batch);

  // The time of the frame being run (or the last one).
  engine::TimePoint currentFrameTime() const { return frameTime_; }
  SchedulerPhase phase() const { return phase_; }
  std::uint64_t frameNumber() const { return frameNumber_; }
  std::size_t transientCallbackCount() const { return transient_.size(); }

 private:
  std::function<void()> requestFrame_;
  bool frameScheduled_ = false;
  SchedulerPhase phase_ = SchedulerPhase::idle;
  engine::TimePoint frameTime_;
  std::uint64_t frameNumber_ = 0;
  CallbackId nextId_ = 1;
  std::map<CallbackId, FrameCallback> transient_;
  std::vector<FrameCallback> persistent_;
  std::vector<FrameCallback> postFrame_;
  std::map<CallbackId, TimingsCallback> timings_;
};

}  // namespace toolkit
