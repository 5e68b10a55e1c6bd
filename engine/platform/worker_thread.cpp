#include "engine/platform/worker_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/debug.h"
#include "engine/error.h"

namespace engine {

struct WorkerThread::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> jobs;
  bool stopping = false;
  std::thread thread;

  void loop() {
    for (;;) {
      Task job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and everything queued has run
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      try {
        job();
      } catch (...) {
        // run() catches its own; a raw post() job that throws is a bug, but
        // must not take the process down.
        debugPrint("WorkerThread: uncaught " + describeException(std::current_exception()));
      }
    }
  }
};

WorkerThread::WorkerThread() : state_(std::make_shared<State>()) {
  state_->thread = std::thread([state = state_] { state->loop(); });
}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_one();
  // A job may drop the last reference to its own worker (a result whose
  // loop is gone releases what it held, on this thread). The thread cannot
  // join itself: it runs what is queued and ends on its own, keeping the
  // state it shares with the worker alive until then.
  if (state_->thread.get_id() == std::this_thread::get_id()) {
    state_->thread.detach();
  } else {
    state_->thread.join();
  }
}

void WorkerThread::post(Task job) {
  {
    std::lock_guard lock(state_->mutex);
    state_->jobs.push_back(std::move(job));
  }
  state_->wake.notify_one();
}

}  // namespace engine
