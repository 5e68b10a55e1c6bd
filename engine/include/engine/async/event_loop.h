// engine::EventLoop: the single-threaded loop that runs everything the app
// does.
//
// One loop per thread, made current for that thread by its constructor. Work
// comes in four queues, served in this order:
//   1. microtasks: run after every task, until none are left (future
//      continuations, stream events);
//   2. tasks: posted with post(), from any thread, run one at a time in order;
//   3. timers: become tasks when their due time is reached, in due order
//      (ties in the order they were added).
//
// The clock is either real (steady_clock, the loop sleeps until the next post
// or due timer) or manual (tests: time moves only through advance()). An
// embedding host can drive the loop from its own main loop with
// setWakeHandler(), nextDue() and dispatchReady().
//
// On Linux the loop also watches file descriptors (watchFd): run() and
// runUntil() sleep in poll() on them and on an eventfd that posts signal, and
// call a watch's callback on the loop's thread when its descriptor is ready.
// An embedding host adds the watched descriptors to its own main loop
// (setFdWatchHandler, dispatchFd).
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/export.h"

namespace engine {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;
using WallTime = std::chrono::system_clock::time_point;

enum class ClockKind { real, manual };

using TimerId = std::uint64_t;

// What a watched file descriptor is waited for, and what it is ready for.
enum FdEvents : unsigned { kFdReadable = 1, kFdWritable = 2, kFdError = 4 };
using FdCallback = std::function<void(unsigned readyEvents)>;

// A thread-safe handle for posting tasks to a loop from worker threads. It
// stays valid after the loop is gone; posts then report false and are dropped.
class ENGINE_API TaskPoster {
 public:
  TaskPoster() = default;
  // Queues `task` on the loop's thread; false when the loop no longer runs.
  bool post(Task task) const;

 private:
  friend class EventLoop;
  struct Inbox;
  explicit TaskPoster(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}
  std::shared_ptr<Inbox> inbox_;
};

class ENGINE_API EventLoop {
 public:
  explicit EventLoop(ClockKind clock = ClockKind::real);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The loop of the calling thread. current() asserts that there is one.
  static EventLoop& current();
  static EventLoop* currentOrNull() noexcept;

  ClockKind clockKind() const noexcept;
  // Expires when this loop is destroyed; lets handles (timers) that outlive a
  // loop tell it is gone.
  std::weak_ptr<void> aliveToken() const;

  // --- queueing -----------------------------------------------------------
  // Thread-safe. Queues a task and wakes the loop.
  void post(Task task);
  TaskPoster poster() const;
  // Loop thread only. Runs after the current task, before the next one.
  void scheduleMicrotask(Task task);
  // Loop thread only. Runs `task` once, `delay` from now (negative = now).
  TimerId addTimer(Duration delay, Task task);
  // Loop thread only. A timer that already ran or was cancelled is ignored.
  void cancelTimer(TimerId id);
  bool isTimerPending(TimerId id) const;

  // --- time ---------------------------------------------------------------
  // Monotonic time: steady_clock, or the manual clock's current reading.
  TimePoint now() const;
  // Wall-clock time: the system clock, or with the manual clock a fixed start
  // (setWallTime, default 2026-01-01T00:00:00Z) moved on by advance().
  WallTime wallNow() const;
  void setWallTime(WallTime time);

  // --- running ------------------------------------------------------------
  // Real clock: runs until quit(), sleeping while nothing is due.
  void run();
  // Thread-safe: makes run() return after the current task.
  void quit();
  // Runs every task and microtask that is ready and every timer already due,
  // without waiting and without moving the manual clock.
  void runUntilIdle();
  // Manual clock only: moves time forward by `by`, firing every timer that
  // falls due on the way at its own due time, in order; then runUntilIdle().
  void advance(Duration by);
  // Runs ready work and waits (in real time, at most `realTimeout`) for posts
  // from worker threads until `done()` is true. With the real clock, due
  // timers also fire while waiting. Returns done().
  bool runUntil(const std::function<bool()>& done, Duration realTimeout);

  // --- file descriptors (Linux) ------------------------------------------
  // Whether this loop can watch file descriptors: true on Linux.
  static bool canWatchFds() noexcept;
  // Loop thread only. Calls `callback` on the loop's thread, with the
  // FdEvents that are ready (kFdError: an error or hang-up), whenever `fd`
  // is ready for any of `events` (FdEvents; level-triggered: again on the
  // next round while it stays ready). Replaces an earlier watch of `fd`.
  // The loop never closes `fd`.
  void watchFd(int fd, unsigned events, FdCallback callback);
  // Loop thread only. Stops watching `fd`; a callback that is running may
  // unwatch its own descriptor (or any other), and an unwatched callback is
  // not called again, not even for readiness already seen.
  void unwatchFd(int fd);

  // --- embedding ----------------------------------------------------------
  // Called (from any thread) whenever new work may be ready earlier than the
  // host last asked: after post(), and after a timer is added on the loop
  // thread. Replaces run()'s own sleeping.
  void setWakeHandler(std::function<void()> wake);
  // The time the next timer falls due, if any (ready tasks are not included:
  // check hasReadyWork()).
  std::optional<TimePoint> nextDue() const;
  bool hasReadyWork() const;
  // Runs what is ready now: queued tasks, their microtasks, and due timers.
  // Returns whether anything ran.
  bool dispatchReady();
  // Loop thread only. Told of every change of the watched descriptors (at
  // once of those already watched): `events` 0 when `fd` is no longer
  // watched. A host that drives the loop waits on them and reports what is
  // ready with dispatchFd().
  void setFdWatchHandler(std::function<void(int fd, unsigned events)> handler);
  // Calls the watch of `fd`, if any, with `readyEvents`.
  void dispatchFd(int fd, unsigned readyEvents);

  // --- errors -------------------------------------------------------------
  // An exception that escapes a task or microtask goes here. The default
  // prints it as a debug line.
  void setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler);
  void reportUncaught(std::exception_ptr error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
