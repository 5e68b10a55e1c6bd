/*
 * Runs a single-threaded event loop: other threads hand tasks to a mutex-guarded inbox through
 * TaskPoster, microtasks drain after every task, and timers fire in order of due time, then id.
 * dispatchReady runs one round, and run and runUntil repeat it, sleeping in State::wait between
 * rounds. On Linux that sleep is a poll over an eventfd plus the watched descriptors; elsewhere it
 * is a condition variable. The inbox's sleeping flag tells a poster whether the loop must be
 * signalled. A manual clock lets advance move time forward, firing timers in due order.
 */
#include "engine/async/event_loop.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#define QUIBS_LOOP_POLLS 1
#else
#define QUIBS_LOOP_POLLS 0
#endif

#include "engine/debug.h"
#include "engine/error.h"

namespace engine {

namespace {
// The loop built on this thread; the constructor asserts there is none yet and sets it, and the
// destructor clears it.
thread_local EventLoop* tCurrent = nullptr;

// 2026-01-01T00:00:00Z: where the manual wall clock starts unless told.
constexpr std::chrono::seconds kManualWallStart{1767225600};
}  // namespace

// Shared by the loop and every TaskPoster, so it can outlive the loop; once the destructor sets
// closed, push refuses tasks.
struct TaskPoster::Inbox {
  std::mutex mutex;
  std::deque<Task> tasks;
  bool closed = false;
  bool quit = false;
  // Optional host hook, called outside the lock after each post and each new timer, so a host that
  // sleeps on its own can notice new work.
  std::function<void()> wake;
  // The loop is asleep (or about to be) and must be signalled to see a post.
  bool sleeping = false;
#if QUIBS_LOOP_POLLS
  // Signalled while the loop sleeps in poll(); read by the loop. Lives as
  // long as the last poster.
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

  Inbox() {
    // errno is read right after eventfd failed in the member initializer.
    if (wakeFd < 0) throw Error("Cannot make the event loop's wake-up descriptor: " + std::to_string(errno));
  }
  ~Inbox() { close(wakeFd); }
  void signal() const {
    const std::uint64_t one = 1;
    // Only fails when the counter is full, which wakes the loop all the same.
    (void)!write(wakeFd, &one, sizeof one);
  }
#else
  std::condition_variable arrived;
  void signal() { arrived.notify_all(); }
#endif

  // Returns false once closed. sleeping is cleared under the lock, so of several posts during one
  // sleep only the first signals; the signal and the hook run after the lock is released.
  bool push(Task task) {
    std::function<void()> wakeCopy;
    bool wasSleeping = false;
    {
      std::lock_guard lock(mutex);
      if (closed) return false;
      tasks.push_back(std::move(task));
      wakeCopy = wake;
      wasSleeping = std::exchange(sleeping, false);
    }
    if (wasSleeping) signal();
    if (wakeCopy) wakeCopy();
    return true;
  }
};

bool TaskPoster::post(Task task) const {
  if (!inbox_) return false;
  return inbox_->push(std::move(task));
}

struct EventLoop::State {
  ClockKind clock = ClockKind::real;
  std::shared_ptr<TaskPoster::Inbox> inbox = std::make_shared<TaskPoster::Inbox>();
  std::deque<Task> microtasks;
  // Keyed by due time then id, so timers due at the same instant fire in creation order; timerDue
  // maps an id back to its key for cancelTimer.
  std::map<std::pair<TimePoint, TimerId>, Task> timers;
  std::unordered_map<TimerId, TimePoint> timerDue;
  TimerId nextTimerId = 1;
  TimePoint manualNow{};
  TimePoint manualStart{};
  WallTime manualWallStart{kManualWallStart};
  std::function<void(std::exception_ptr)> errorHandler;
  std::thread::id thread = std::this_thread::get_id();
  // Only its lifetime matters: reset first in the destructor, it expires the weak pointers
  // aliveToken hands out.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  struct FdWatch {
    int fd;
    unsigned events;
    // Shared so that a callback that unwatches itself lives to its end.
    std::shared_ptr<FdCallback> callback;
    // Tells a watch from a later one of the same descriptor.
    std::uint64_t serial;
  };
  std::vector<FdWatch> watches;
  std::uint64_t nextWatchSerial = 1;
  std::function<void(int, unsigned)> fdWatchHandler;
#if QUIBS_LOOP_POLLS
  // The wake-up descriptor, then the watches in order; rebuilt when they
  // change.
  std::vector<pollfd> pollSet;
  // Parallel to pollSet; entry 0 is the wake descriptor with serial 0, which no watch has because
  // serials start at 1.
  std::vector<std::uint64_t> pollSerials;
  bool pollSetStale = true;
#endif

  FdWatch* findWatch(int fd) {
    auto it = std::find_if(watches.begin(), watches.end(), [fd](const FdWatch& w) { return w.fd == fd; });
    return it == watches.end() ? nullptr : &*it;
  }
  // Sleeps until a post, quit(), a watched descriptor or `until` (none:
  // no limit), and calls the watches that are ready. `block` false: only
  // looks at the descriptors.
  void wait(EventLoop& loop, std::optional<TimePoint> until, bool block);
};

EventLoop::EventLoop(ClockKind clock) : state_(std::make_unique<State>()) {
  assert(tCurrent == nullptr && "one event loop per thread");
  state_->clock = clock;
  // The manual clock starts well away from zero so that "due at 0" bugs show.
  state_->manualNow = state_->manualStart = TimePoint{} + std::chrono::hours(24);
  tCurrent = this;
}

EventLoop::~EventLoop() {
  // Expired first so that code run while queued work is destroyed already sees the loop as gone.
  state_->alive.reset();
  {
    std::lock_guard lock(state_->inbox->mutex);
    state_->inbox->closed = true;
    state_->inbox->wake = nullptr;
  }
  // Destroying queued work may release more work (a coroutine frame owning
  // a timer); keep clearing until nothing is left.
  for (;;) {
    std::deque<Task> posted;
    {
      std::lock_guard lock(state_->inbox->mutex);
      posted.swap(state_->inbox->tasks);
    }
    auto micro = std::move(state_->microtasks);
    // A moved-from deque is only valid, not guaranteed empty, hence the explicit clear.
    state_->microtasks.clear();
    auto timers = std::move(state_->timers);
    state_->timers.clear();
    state_->timerDue.clear();
    if (posted.empty() && micro.empty() && timers.empty()) break;
  }
  // Only cleared if this loop set it, so another loop's registration is left alone.
  if (tCurrent == this) tCurrent = nullptr;
}

EventLoop& EventLoop::current() {
  assert(tCurrent != nullptr && "no event loop on this thread");
  return *tCurrent;
}

EventLoop* EventLoop::currentOrNull() noexcept { return tCurrent; }

ClockKind EventLoop::clockKind() const noexcept { return state_->clock; }

std::weak_ptr<void> EventLoop::aliveToken() const { return state_->alive; }

void EventLoop::post(Task task) { state_->inbox->push(std::move(task)); }

TaskPoster EventLoop::poster() const { return TaskPoster(state_->inbox); }

void EventLoop::scheduleMicrotask(Task task) {
  assert(std::this_thread::get_id() == state_->thread);
  state_->microtasks.push_back(std::move(task));
}

TimerId EventLoop::addTimer(Duration delay, Task task) {
  assert(std::this_thread::get_id() == state_->thread);
  // A negative delay becomes zero, so the timer is due at once and fires on the next
  // dispatchReady.
  if (delay < Duration::zero()) delay = Duration::zero();
  const TimerId id = state_->nextTimerId++;
  const TimePoint due = now() + delay;
  state_->timers.emplace(std::make_pair(due, id), std::move(task));
  state_->timerDue.emplace(id, due);
  std::function<void()> wake;
  {
    std::lock_guard lock(state_->inbox->mutex);
    wake = state_->inbox->wake;
  }
  if (wake) wake();
  return id;
}

void EventLoop::cancelTimer(TimerId id) {
  auto it = state_->timerDue.find(id);
  if (it == state_->timerDue.end()) return;
  // Moved out first: destroying the task may re-enter the loop.
  auto node = state_->timers.extract(std::make_pair(it->second, id));
  state_->timerDue.erase(it);
}

bool EventLoop::isTimerPending(TimerId id) const { return state_->timerDue.count(id) != 0; }

TimePoint EventLoop::now() const { return state_->clock == ClockKind::manual ? state_->manualNow : Clock::now(); }

// Manual wall time is the set start plus manual time elapsed since then: after setWallTime(T) and
// advance(5s), wallNow returns T plus 5s.
WallTime EventLoop::wallNow() const {
  if (state_->clock == ClockKind::real) return std::chrono::system_clock::now();
  return state_->manualWallStart +
         std::chrono::duration_cast<WallTime::duration>(state_->manualNow - state_->manualStart);
}

void EventLoop::setWallTime(WallTime time) {
  assert(state_->clock == ClockKind::manual);
  state_->manualWallStart = time;
  // Rebased on the current manual time so later advances add to the new wall time.
  state_->manualStart = state_->manualNow;
}

namespace {
// A task's exception goes to reportUncaught, so one failing task does not stop the round.
template <class F>
void runGuarded(EventLoop& loop, F&& f) {
  try {
    f();
  } catch (...) {
    loop.reportUncaught(std::current_exception());
  }
}
}  // namespace

// Runs microtasks, then the posted tasks counted at the start, then every timer due by one clock
// reading, draining microtasks after each; returns whether anything ran.
bool EventLoop::dispatchReady() {
  bool ran = false;
  auto drainMicrotasks = [&] {
    while (!state_->microtasks.empty()) {
      Task t = std::move(state_->microtasks.front());
      state_->microtasks.pop_front();
      runGuarded(*this, t);
      ran = true;
    }
  };
  drainMicrotasks();

  // Tasks posted before this call; later ones wait for the next round so a
  // host's own events are not starved.
  std::size_t count;
  {
    std::lock_guard lock(state_->inbox->mutex);
    count = state_->inbox->tasks.size();
  }
  for (std::size_t i = 0; i < count; ++i) {
    Task t;
    {
      std::lock_guard lock(state_->inbox->mutex);
      if (state_->inbox->tasks.empty()) break;
      t = std::move(state_->inbox->tasks.front());
      state_->inbox->tasks.pop_front();
    }
    runGuarded(*this, t);
    ran = true;
    drainMicrotasks();
  }

  const TimePoint cutoff = now();
  while (!state_->timers.empty()) {
    auto it = state_->timers.begin();
    if (it->first.first > cutoff) break;
    // Taken out of both maps before it runs, so inside its own task isTimerPending reports false
    // and cancelTimer on its id does nothing.
    auto node = state_->timers.extract(it);
    state_->timerDue.erase(node.key().second);
    runGuarded(*this, node.mapped());
    ran = true;
    drainMicrotasks();
  }
  return ran;
}

void EventLoop::runUntilIdle() {
  // Returns only after a round in which nothing ran.
  while (dispatchReady()) {
  }
}

// Fires timers in due order at their own times: from a start S with timers at S+1s and S+3s,
// advance(2s) sets the clock to S+1s, runs the first, stops because S+3s is past the target, then
// sets S+2s.
void EventLoop::advance(Duration by) {
  assert(state_->clock == ClockKind::manual && "advance() needs the manual clock");
  const TimePoint target = state_->manualNow + by;
  runUntilIdle();
  for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
    // A timer already overdue fires without moving the clock backwards.
    if (*due > state_->manualNow) state_->manualNow = *due;
    runUntilIdle();
  }
  state_->manualNow = target;
  runUntilIdle();
}

bool EventLoop::hasReadyWork() const {
  if (!state_->microtasks.empty()) return true;
  std::lock_guard lock(state_->inbox->mutex);
  return !state_->inbox->tasks.empty();
}

std::optional<TimePoint> EventLoop::nextDue() const {
  if (state_->timers.empty()) return std::nullopt;
  // The map's first key holds the earliest due time.
  return state_->timers.begin()->first.first;
}

void EventLoop::run() {
  assert(state_->clock == ClockKind::real && "run() needs the real clock");
  auto& inbox = *state_->inbox;
  for (;;) {
    runUntilIdle();
    {
      std::lock_guard lock(inbox.mutex);
      // Reset so that run can be called again after it returns.
      if (inbox.quit) {
        inbox.quit = false;
        return;
      }
    }
    // The next due timer bounds the sleep; with no timers it waits for a post, quit or descriptor.
    state_->wait(*this, nextDue(), true);
  }
}

void EventLoop::quit() {
  {
    std::lock_guard lock(state_->inbox->mutex);
    state_->inbox->quit = true;
  }
  // Signals whether or not the loop sleeps, unlike push.
  state_->inbox->signal();
}

bool EventLoop::runUntil(const std::function<bool()>& done, Duration realTimeout) {
  // The timeout is always measured on the real clock, even when the loop uses the manual one.
  const TimePoint deadline = Clock::now() + realTimeout;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    TimePoint wakeAt = deadline;
    // Manual due times lie on another timeline than Clock::now(), so only the real clock's timers
    // shorten the wait.
    if (state_->clock == ClockKind::real) {
      if (auto due = nextDue(); due && *due < wakeAt) wakeAt = *due;
    }
    state_->wait(*this, wakeAt, true);
  }
}

#if QUIBS_LOOP_POLLS

namespace {

// Maps poll results to the loop's flags; watching only readable and getting POLLHUP yields
// kFdError with kFdReadable.
unsigned readyEventsOf(short revents, unsigned watched) {
  unsigned ready = 0;
  if ((revents & POLLIN) != 0) ready |= kFdReadable;
  if ((revents & POLLOUT) != 0) ready |= kFdWritable;
  if ((revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
    // A hang-up is read as the end of the stream; whoever waits to write
    // learns of the error by writing.
    ready |= kFdError | (watched & (kFdReadable | kFdWritable));
  }
  return ready;
}

int pollTimeoutMs(std::optional<TimePoint> until) {
  if (!until) return -1;
  // Rounded up: waking just before a timer is due would only sleep again.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
  // A past deadline gives 0, a poll that does not sleep; very long waits are capped at INT_MAX
  // milliseconds.
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

}  // namespace

void EventLoop::State::wait(EventLoop& loop, std::optional<TimePoint> until, bool block) {
  // Rebuilt only after watchFd or unwatchFd marked it stale.
  if (pollSetStale) {
    pollSet.clear();
    pollSerials.clear();
    pollSet.push_back({inbox->wakeFd, POLLIN, 0});
    pollSerials.push_back(0);
    for (const auto& watch : watches) {
      short events = 0;
      if ((watch.events & kFdReadable) != 0) events |= POLLIN;
      if ((watch.events & kFdWritable) != 0) events |= POLLOUT;
      pollSet.push_back({watch.fd, events, 0});
      pollSerials.push_back(watch.serial);
    }
    pollSetStale = false;
  }
  if (block) {
    std::lock_guard lock(inbox->mutex);
    // Checked and marked under the lock push takes, so a task posted after this point finds
    // sleeping set and writes the eventfd, making poll return at once.
    if (!inbox->tasks.empty() || inbox->quit) {
      block = false;
    } else {
      inbox->sleeping = true;
    }
  }
  // Not sleeping and nothing to watch: poll would have nothing to report.
  if (!block && watches.empty()) return;
  const int count = poll(pollSet.data(), pollSet.size(), block ? pollTimeoutMs(until) : 0);
  if (block) {
    std::lock_guard lock(inbox->mutex);
    inbox->sleeping = false;
  }
  if (count <= 0) return;  // the time is up, or a signal: the caller looks again
  // Reading resets the eventfd counter, so the next poll does not return at once for an old
  // signal.
  if (pollSet[0].revents != 0) {
    std::uint64_t signals = 0;
    (void)!read(inbox->wakeFd, &signals, sizeof signals);
  }
  // Callbacks may change the watches: the ready ones are noted first.
  std::vector<std::pair<std::uint64_t, short>> ready;
  for (std::size_t i = 1; i < pollSet.size(); ++i) {
    if (pollSet[i].revents != 0) ready.emplace_back(pollSerials[i], pollSet[i].revents);
  }
  for (const auto& [serial, revents] : ready) {
    auto it = std::find_if(watches.begin(), watches.end(),
                           [serial = serial](const FdWatch& w) { return w.serial == serial; });
    // A watch removed or replaced by an earlier callback in this round no longer has this serial
    // and is skipped.
    if (it == watches.end()) continue;
    auto callback = it->callback;
    const unsigned events = readyEventsOf(revents, it->events);
    runGuarded(loop, [&] { (*callback)(events); });
  }
}

bool EventLoop::canWatchFds() noexcept { return true; }

#else

// A spurious or timed-out wake just returns; the callers loop and look again.
void EventLoop::State::wait(EventLoop&, std::optional<TimePoint> until, bool block) {
  if (!block) return;
  std::unique_lock lock(inbox->mutex);
  if (!inbox->tasks.empty() || inbox->quit) return;
  inbox->sleeping = true;
  if (until) {
    inbox->arrived.wait_until(lock, *until);
  } else {
    inbox->arrived.wait(lock);
  }
  inbox->sleeping = false;
}

bool EventLoop::canWatchFds() noexcept { return false; }

#endif

void EventLoop::watchFd(int fd, unsigned events, FdCallback callback) {
  assert(std::this_thread::get_id() == state_->thread);
  assert(canWatchFds() && "this system's loop cannot watch file descriptors");
  auto shared = std::make_shared<FdCallback>(std::move(callback));
  const auto serial = state_->nextWatchSerial++;
  // Watching a watched descriptor again replaces it in place with a new serial, so readiness
  // already noted for the old watch is dropped.
  if (auto* watch = state_->findWatch(fd)) {
    *watch = {fd, events, std::move(shared), serial};
  } else {
    state_->watches.push_back({fd, events, std::move(shared), serial});
  }
#if QUIBS_LOOP_POLLS
  state_->pollSetStale = true;
#endif
  // The handler mirrors the watches to a host; events 0 tells it a descriptor was removed.
  if (state_->fdWatchHandler) state_->fdWatchHandler(fd, events);
}

void EventLoop::unwatchFd(int fd) {
  assert(std::this_thread::get_id() == state_->thread);
  const auto erased = std::erase_if(state_->watches, [fd](const State::FdWatch& w) { return w.fd == fd; });
  if (erased == 0) return;
#if QUIBS_LOOP_POLLS
  state_->pollSetStale = true;
#endif
  if (state_->fdWatchHandler) state_->fdWatchHandler(fd, 0);
}

void EventLoop::setFdWatchHandler(std::function<void(int fd, unsigned events)> handler) {
  assert(std::this_thread::get_id() == state_->thread);
  state_->fdWatchHandler = std::move(handler);
  if (!state_->fdWatchHandler) return;
  // Replays current watches so a handler set late still learns of every watch.
  for (const auto& watch : state_->watches) state_->fdWatchHandler(watch.fd, watch.events);
}

// Entry point for a host that polls descriptors itself and reports readiness here; unwatched
// descriptors are ignored.
void EventLoop::dispatchFd(int fd, unsigned readyEvents) {
  auto* watch = state_->findWatch(fd);
  if (!watch) return;
  auto callback = watch->callback;
  runGuarded(*this, [&] { (*callback)(readyEvents); });
}

void EventLoop::setWakeHandler(std::function<void()> wake) {
  std::lock_guard lock(state_->inbox->mutex);
  state_->inbox->wake = std::move(wake);
}

void EventLoop::setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
  state_->errorHandler = std::move(handler);
}

void EventLoop::reportUncaught(std::exception_ptr error) {
  if (state_->errorHandler) {
    state_->errorHandler(error);
    return;
  }
  // Without a handler, the exception is printed and the loop carries on.
  debugPrint("Unhandled exception: " + describeException(error));
}

}  // namespace engine
