/*
 * Tests the event loop's ordering and clocks. Microtasks drain before each next task, and tasks
 * run before due timers. A manual clock moves only with advance(), firing timers in due order and
 * moving wall time with it. Posts from other threads run on the loop thread, a poster reports
 * failure once its loop is gone, and an exception in a task goes to the uncaught handler without
 * stopping later tasks.
 */
#include "engine/async/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/async/timer.h"
#include "patience.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(EventLoopTest, MicrotasksRunBeforeTasksAndTasksBeforeTimers) {
  EventLoop loop(ClockKind::manual);
  std::vector<std::string> order;
  loop.addTimer(0ms, [&] { order.push_back("timer"); });
  loop.post([&] {
    order.push_back("task1");
    loop.scheduleMicrotask([&] { order.push_back("micro-from-task1"); });
  });
  loop.post([&] { order.push_back("task2"); });
  loop.scheduleMicrotask([&] { order.push_back("micro"); });

  loop.runUntilIdle();

  // The microtask queued before the loop ran goes first; task1's own microtask runs before task2;
  // the zero-delay timer runs only after both tasks.
  EXPECT_EQ(order, (std::vector<std::string>{"micro", "task1", "micro-from-task1", "task2", "timer"}));
}

TEST(EventLoopTest, ManualClockFiresTimersInDueOrderAtTheirOwnTime) {
  EventLoop loop(ClockKind::manual);
  const TimePoint start = loop.now();
  std::vector<std::pair<int, Duration>> fired;
  auto record = [&](int id) { return [&, id] { fired.emplace_back(id, loop.now() - start); }; };
  loop.addTimer(30ms, record(3));
  loop.addTimer(10ms, record(1));
  loop.addTimer(10ms, record(2));  // same due time: added later, runs later
  loop.addTimer(50ms, record(4));

  // Advancing 30ms fires the timers due at 10ms and 30ms, and each sees now() at its own due time,
  // not at the end of the advance; the 50ms timer keeps waiting.
  loop.advance(30ms);

  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0], std::make_pair(1, Duration(10ms)));
  EXPECT_EQ(fired[1], std::make_pair(2, Duration(10ms)));
  EXPECT_EQ(fired[2], std::make_pair(3, Duration(30ms)));
  EXPECT_EQ(loop.now() - start, Duration(30ms));
  loop.advance(20ms);
  EXPECT_EQ(fired.size(), 4u);
}

TEST(EventLoopTest, TimerAddedByTimerFiresWithinTheSameAdvance) {
  EventLoop loop(ClockKind::manual);
  int count = 0;
  loop.addTimer(10ms, [&] {
    ++count;
    loop.addTimer(10ms, [&] { ++count; });
  });
  // The inner timer is due at 10ms + 10ms = 20ms, inside the advanced window, so it fires in the
  // same advance.
  loop.advance(20ms);
  EXPECT_EQ(count, 2);
}

TEST(EventLoopTest, ManualWallClockMovesWithAdvance) {
  EventLoop loop(ClockKind::manual);
  const WallTime epoch{std::chrono::seconds(1'000'000)};
  loop.setWallTime(epoch);
  loop.advance(90s);
  EXPECT_EQ(loop.wallNow(), epoch + 90s);
}

TEST(EventLoopTest, PostFromAnotherThreadIsRunOnTheLoopThread) {
  EventLoop loop(ClockKind::manual);
  const auto loopThread = std::this_thread::get_id();
  std::thread::id ranOn;
  auto poster = loop.poster();
  std::thread worker([&] { poster.post([&] { ranOn = std::this_thread::get_id(); }); });
  // runUntil returns true once the condition holds and false if the patience runs out first.
  EXPECT_TRUE(loop.runUntil([&] { return ranOn != std::thread::id(); }, quibs::testing::kPatience));
  worker.join();
  EXPECT_EQ(ranOn, loopThread);
}

TEST(EventLoopTest, PosterOutlivesItsLoop) {
  TaskPoster poster;
  {
    EventLoop loop(ClockKind::manual);
    poster = loop.poster();
    EXPECT_TRUE(poster.post([] {}));
  }
  // The loop is destroyed by now, so the post is refused instead of queued.
  EXPECT_FALSE(poster.post([] {}));
}

TEST(EventLoopTest, RealLoopRunsTimersAndQuits) {
  EventLoop loop(ClockKind::real);
  int ticks = 0;
  Timer::periodic(1ms, [&](Timer& t) {
    if (++ticks == 3) {
      t.cancel();
      loop.quit();
    }
  });
  loop.run();
  EXPECT_EQ(ticks, 3);
}

TEST(EventLoopTest, ExceptionInATaskGoesToTheUncaughtHandler) {
  EventLoop loop(ClockKind::manual);
  std::vector<std::string> errors;
  loop.setUncaughtErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      errors.push_back(ex.what());
    }
  });
  bool laterRan = false;
  loop.post([] { throw std::runtime_error("boom"); });
  loop.post([&] { laterRan = true; });
  loop.runUntilIdle();
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  EXPECT_TRUE(laterRan);
}

}  // namespace
}  // namespace engine
