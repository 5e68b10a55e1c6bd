// engine::LoopDriver: runs an EventLoop inside the platform's own main loop
// (GLib's main context on Linux, the Win32 message loop on Windows), so the
// window system's events and the app's tasks and timers take turns on the
// one UI thread.
#pragma once

#include <memory>
#include <optional>

namespace engine {

class EventLoop;

// How long the platform's loop may sleep before `loop` has work: 0 when
// work is ready now, the milliseconds until the next timer (rounded up,
// at least 1), nothing when no timer is set.
std::optional<int> millisecondsUntilWork(const EventLoop& loop);

class LoopDriver {
 public:
  // From now on `loop`'s work runs when the platform's main loop runs.
  // `loop` must outlive the driver.
  explicit LoopDriver(EventLoop& loop);
  ~LoopDriver();
  LoopDriver(const LoopDriver&) = delete;
  LoopDriver& operator=(const LoopDriver&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
