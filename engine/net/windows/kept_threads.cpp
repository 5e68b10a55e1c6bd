#include "net/windows/kept_threads.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::net {

struct KeptThreads::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::size_t idle = 0;  // threads waiting for a job
  bool stopping = false;

  static void serve(const std::shared_ptr<State>& self) {
    std::unique_lock lock(self->mutex);
    for (;;) {
      ++self->idle;
      self->wake.wait(lock, [&] { return self->stopping || !self->jobs.empty(); });
      --self->idle;
      if (self->jobs.empty()) return;  // stopping
      auto job = std::move(self->jobs.front());
      self->jobs.pop_front();
      lock.unlock();
      job();
      // Let go of what the job holds before taking the lock: it may be
      // the last reference to this pool's owner.
      job = nullptr;
      lock.lock();
    }
  }
};

KeptThreads::KeptThreads() : state_(std::make_shared<State>()) {}

KeptThreads::~KeptThreads() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
}

void KeptThreads::run(std::function<void()> job) {
  std::lock_guard lock(state_->mutex);
  state_->jobs.push_back(std::move(job));
  // Each idle thread takes one job; a job none is left for gets a thread.
  if (state_->idle >= state_->jobs.size()) {
    state_->wake.notify_one();
  } else {
    std::thread([state = state_] { State::serve(state); }).detach();
  }
}

struct Alarms::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::multimap<Clock::time_point, std::function<void()>> due;
  bool stopping = false;
  bool serving = false;  // the thread is made with the first alarm

  static void serve(const std::shared_ptr<State>& self) {
    std::unique_lock lock(self->mutex);
    while (!self->stopping) {
      if (self->due.empty()) {
        self->wake.wait(lock);
        continue;
      }
      const auto next = self->due.begin();
      if (Clock::now() < next->first) {
        self->wake.wait_until(lock, next->first);
        continue;
      }
      auto alarm = std::move(next->second);
      self->due.erase(next);
      lock.unlock();
      alarm();
      alarm = nullptr;  // as for a job, above
      lock.lock();
    }
  }
};

Alarms::Alarms() : state_(std::make_shared<State>()) {}

Alarms::~Alarms() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
}

void Alarms::at(Clock::time_point when, std::function<void()> alarm) {
  {
    std::lock_guard lock(state_->mutex);
    state_->due.emplace(when, std::move(alarm));
    if (!std::exchange(state_->serving, true)) {
      std::thread([state = state_] { State::serve(state); }).detach();
    }
  }
  state_->wake.notify_one();
}

}  // namespace engine::net
