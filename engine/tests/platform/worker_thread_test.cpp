/*
 * Tests WorkerThread: run hands a job to another thread and completes its Future through the event
 * loop, post queues a job with no result, and jobs run one at a time in the order given. A thrown
 * Error reaches the job's Future, the destructor runs every queued job, and a job may drop the
 * last reference to its own worker.
 */
#include "engine/platform/worker_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/error.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThreadTest, ResultsComeBackOnTheLoopInOrder) {
  EventLoop loop(ClockKind::manual);
  WorkerThread worker;
  const auto ui = std::this_thread::get_id();
  std::vector<int> ran;  // touched by the worker only, read after
  std::vector<Future<int>> results;
  for (int i = 0; i < 5; ++i) {
    results.push_back(worker.run([i, &ran, ui] {
      EXPECT_NE(std::this_thread::get_id(), ui);
      ran.push_back(i);
      return i * i;
    }));
  }
  ASSERT_TRUE(loop.runUntil([&] { return results.back().isCompleted(); }, 10s));
  // Runs what is left on the loop so every earlier future has its answer before value is read.
  loop.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(results[i].value(), i * i);
}

TEST(WorkerThreadTest, ExceptionsReachTheFuture) {
  EventLoop loop(ClockKind::manual);
  WorkerThread worker;
  // The failing job is followed by another so both must finish, showing the throw does not stop
  // the worker.
  auto failed = worker.run([]() -> int { throw Error("disk full"); });
  auto done = worker.run([] {});
  ASSERT_TRUE(loop.runUntil([&] { return failed.isCompleted() && done.isCompleted(); }, 10s));
  EXPECT_EQ(asError(failed.error())->message(), "disk full");
  EXPECT_FALSE(done.hasError());
}

TEST(WorkerThreadTest, DestructorRunsWhatIsQueued) {
  EventLoop loop(ClockKind::manual);
  std::atomic<int> count = 0;
  {
    WorkerThread worker;
    for (int i = 0; i < 100; ++i) worker.post([&] { ++count; });
  }
  EXPECT_EQ(count, 100);
}

TEST(WorkerThreadTest, AJobMayDestroyItsOwnWorkerAndTheQueueStillRuns) {
  auto worker = std::make_shared<WorkerThread>();
  WorkerThread* raw = worker.get();
  std::promise<void> gate;
  std::promise<std::thread::id> lastRan;
  // The first job blocks until the gate opens, so all three jobs are queued before any runs and
  // the second truly holds the last reference.
  raw->post([opened = gate.get_future().share()] { opened.wait(); });
  raw->post([held = std::move(worker)]() mutable { held.reset(); });  // the last reference
  raw->post([&] { lastRan.set_value(std::this_thread::get_id()); });
  gate.set_value();
  auto ran = lastRan.get_future();
  ASSERT_EQ(ran.wait_for(10s), std::future_status::ready);
  EXPECT_NE(ran.get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
