// engine::WorkerThread: one background thread that runs jobs in order.
//
// run() hands a job to the thread and returns a Future that completes on the
// calling thread's EventLoop with the job's result or the exception it threw.
// Jobs run one after another in the order they were given, so a write
// queued before a read is done before it. The destructor runs every job
// already queued, then joins; results that arrive after their loop has gone
// are dropped. A job may destroy its own worker: the thread then finishes
// the queue and ends by itself.
//
// A job must not touch UI-thread state: capture copies, hand results back
// through its return value.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/async/task.h"
#include "engine/export.h"

namespace engine {

class ENGINE_API WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Queues `job` on the thread. Thread-safe.
  void post(Task job);

  // Runs `job()` on the thread; call from a thread that has an EventLoop.
  template <class F>
  [[nodiscard]] auto run(F job) -> Future<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    Completer<T> done;
    Future<T> future = done.future();
    post([job = std::move(job), done = std::move(done), loop = EventLoop::current().poster()]() mutable {
      std::exception_ptr error;
      std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
      try {
        if constexpr (std::is_void_v<T>) {
          job();
          value.emplace(true);
        } else {
          value.emplace(job());
        }
      } catch (...) {
        error = std::current_exception();
      }
      // The completer moves on to the loop's thread, the only one that may
      // complete it.
      loop.post([done = std::move(done), value = std::move(value), error]() mutable {
        if (error) {
          done.completeError(error);
        } else if constexpr (std::is_void_v<T>) {
          done.complete();
        } else {
          done.complete(std::move(*value));
        }
      });
    });
    return future;
  }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
