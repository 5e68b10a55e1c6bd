/*
 * Checks Timer on a manual-clock EventLoop whose advance runs every timer that falls due. The
 * tests cover one-shot and periodic timers, cancelling before and after a timer fires, and the
 * tick count. They also cover a handle that is dropped without cancelling and a cancel made after
 * the loop is gone.
 */
#include "engine/async/timer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(TimerTest, CancelledBeforeItFiresNeverRuns) {
  EventLoop loop(ClockKind::manual);
  bool fired = false;
  Timer timer = Timer::start(100ms, [&] { fired = true; });
  loop.advance(50ms);
  EXPECT_TRUE(timer.isActive());
  timer.cancel();
  loop.advance(1s);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(timer.isActive());
}

TEST(TimerTest, OneShotFiresOnceAndBecomesInactive) {
  EventLoop loop(ClockKind::manual);
  int fired = 0;
  Timer timer = Timer::start(10ms, [&] { ++fired; });
  loop.advance(1s);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.tick(), 1);
  timer.cancel();  // harmless after firing
}

TEST(TimerTest, PeriodicTicksUntilCancelled) {
  EventLoop loop(ClockKind::manual);
  int ticks = 0;
  Timer timer = Timer::periodic(25s, [&](Timer&) { ++ticks; });
  loop.advance(100s);
  // A 25s period over 100s falls due at 25, 50, 75 and 100s, which gives 4 ticks.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(timer.tick(), 4);
  timer.cancel();
  loop.advance(100s);
  EXPECT_EQ(ticks, 4);
}

TEST(TimerTest, DroppingTheHandleDoesNotCancel) {
  EventLoop loop(ClockKind::manual);
  bool fired = false;
  {
    // The returned handle is destroyed at once, yet the timer still fires at 10ms.
    Timer::start(10ms, [&] { fired = true; });
  }
  loop.advance(10ms);
  EXPECT_TRUE(fired);
}

TEST(TimerTest, CancelAfterTheLoopIsGoneIsHarmless) {
  Timer timer;
  {
    EventLoop loop(ClockKind::manual);
    timer = Timer::start(10ms, [] {});
  }
  timer.cancel();
  EXPECT_FALSE(timer.isActive());
}

}  // namespace
}  // namespace engine
