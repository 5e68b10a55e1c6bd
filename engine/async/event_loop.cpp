#include "engine/async/event_loop.h"

#include <cassert>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/debug.h"
#include "engine/error.h"

namespace engine {

namespace {
thread_local EventLoop* tCurrent = nullptr;

// 2026-01-01T00:00:00Z: where the manual wall clock starts unless told.
constexpr std::chrono::seconds kManualWallStart{1767225600};
}  // namespace

struct TaskPoster::Inbox {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Task> tasks;
  bool closed = false;
  bool quit = false;
  std::function<void()> wake;

  bool push(Task task) {
    std::function<void()> wakeCopy;
    {
      std::lock_guard lock(mutex);
      if (closed) return false;
      tasks.push_back(std::move(task));
      wakeCopy = wake;
    }
    arrived.notify_one();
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
  std::map<std::pair<TimePoint, TimerId>, Task> timers;
  std::unordered_map<TimerId, TimePoint> timerDue;
  TimerId nextTimerId = 1;
  TimePoint manualNow{};
  TimePoint manualStart{};
  WallTime manualWallStart{kManualWallStart};
  std::function<void(std::exception_ptr)> errorHandler;
  std::thread::id thread = std::this_thread::get_id();
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

EventLoop::EventLoop(ClockKind clock) : state_(std::make_unique<State>()) {
  assert(tCurrent == nullptr && "one event loop per thread");
  state_->clock = clock;
  // The manual clock starts well away from zero so that "due at 0" bugs show.
  state_->manualNow = state_->manualStart = TimePoint{} + std::chrono::hours(24);
  tCurrent = this;
}

EventLoop::~EventLoop() {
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
    state_->microtasks.clear();
    auto timers = std::move(state_->timers);
    state_->timers.clear();
    state_->timerDue.clear();
    if (posted.empty() && micro.empty() && timers.empty()) break;
  }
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

WallTime EventLoop::wallNow() const {
  if (state_->clock == ClockKind::real) return std::chrono::system_clock::now();
  return state_->manualWallStart +
         std::chrono::duration_cast<WallTime::duration>(state_->manualNow - state_->manualStart);
}

void EventLoop::setWallTime(WallTime time) {
  assert(state_->clock == ClockKind::manual);
  state_->manualWallStart = time;
  state_->manualStart = state_->manualNow;
}

namespace {
template <class F>
void runGuarded(EventLoop& loop, F&& f) {
  try {
    f();
  } catch (...) {
    loop.reportUncaught(std::current_exception());
  }
}
}  // namespace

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
    auto node = state_->timers.extract(it);
    state_->timerDue.erase(node.key().second);
    runGuarded(*this, node.mapped());
    ran = true;
    drainMicrotasks();
  }
  return ran;
}

void EventLoop::runUntilIdle() {
  while (dispatchReady()) {
  }
}

void EventLoop::advance(Duration by) {
  assert(state_->clock == ClockKind::manual && "advance() needs the manual clock");
  const TimePoint target = state_->manualNow + by;
  runUntilIdle();
  for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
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
  return state_->timers.begin()->first.first;
}

void EventLoop::run() {
  assert(state_->clock == ClockKind::real && "run() needs the real clock");
  auto& inbox = *state_->inbox;
  for (;;) {
    runUntilIdle();
    std::unique_lock lock(inbox.mutex);
    if (inbox.quit) {
      inbox.quit = false;
      return;
    }
    if (!inbox.tasks.empty()) continue;
    if (auto due = nextDue()) {
      inbox.arrived.wait_until(lock, *due);
    } else {
      inbox.arrived.wait(lock);
    }
  }
}

void EventLoop::quit() {
  {
    std::lock_guard lock(state_->inbox->mutex);
    state_->inbox->quit = true;
  }
  state_->inbox->arrived.notify_all();
}

bool EventLoop::runUntil(const std::function<bool()>& done, Duration realTimeout) {
  const TimePoint deadline = Clock::now() + realTimeout;
  auto& inbox = *state_->inbox;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    TimePoint wakeAt = deadline;
    if (state_->clock == ClockKind::real) {
      if (auto due = nextDue(); due && *due < wakeAt) wakeAt = *due;
    }
    std::unique_lock lock(inbox.mutex);
    if (inbox.tasks.empty()) inbox.arrived.wait_until(lock, wakeAt);
  }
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
  debugPrint("Unhandled exception: " + describeException(error));
}

}  // namespace engine
