// Frames: scheduling, post-frame callbacks, frame timings, failed builds.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/error.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/error_view.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

TEST(Frames, PostFrameCallbackSchedulesAFrameAndSeesTheLayout) {
  ViewTester tester;
  tester.pumpView(Center{.child = SizedBox{.width = 30, .height = 40, .key = "box"}});
  FrameScheduler& scheduler = tester.binding().scheduler();
  ASSERT_FALSE(scheduler.hasScheduledFrame());

  Size measured;
  // Adding a post-frame callback schedules a frame by itself; the callback runs after layout,
  // where Center lets the box keep its own 30 by 40.
  scheduler.addPostFrameCallback([&](engine::TimePoint) { measured = tester.sizeOf(find::byKey(Key("box"))); });
  EXPECT_TRUE(scheduler.hasScheduledFrame());
  tester.pump();
  EXPECT_EQ(measured, (Size{30, 40}));
  // Running the frame clears the scheduled flag, and the callback does not schedule another frame.
  EXPECT_FALSE(scheduler.hasScheduledFrame());
}

TEST(Frames, CallbackAddedDuringBuildRunsAfterThatFrame) {
  int ran = 0;
  std::uint64_t frameOfCallback = 0;
  ViewTester tester;
  tester.pumpView(Builder{.builder = [&](BuildContext&) -> ViewRef {
    // Added during the build of the first frame, yet run at the end of that same frame: ran is
    // already 1 after pumpView, and the frame number matches the current one.
    FrameScheduler::instance().addPostFrameCallback([&](engine::TimePoint) {
      ++ran;
      frameOfCallback = FrameScheduler::instance().frameNumber();
    });
    return SizedBox{};
  }});
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(frameOfCallback, tester.binding().scheduler().frameNumber());
}

TEST(Frames, TransientCallbacksRunOnceAtTheFrameTime) {
  ViewTester tester;
  tester.pumpView(SizedBox{});
  std::vector<engine::TimePoint> times;
  (void)tester.binding().scheduler().scheduleFrameCallback([&](engine::TimePoint t) { times.push_back(t); });
  tester.pump(std::chrono::milliseconds(16));
  tester.pump(std::chrono::milliseconds(16));
  ASSERT_EQ(times.size(), 1u);
  // Each pump advances 16 ms, so subtracting 16 ms from the clock after both pumps gives the time
  // of the first one; the callback ran at that frame only.
  EXPECT_EQ(times[0], tester.loop().now() - std::chrono::milliseconds(16));
}

TEST(Frames, TimingsReportBuildAndRasterOfEachFrame) {
  std::vector<engine::FrameTiming> timings;
  ViewTester tester;
  // The id is kept so the callback can be removed later.
  const auto id = tester.binding().scheduler().addTimingsCallback([&](const std::vector<engine::FrameTiming>& batch) {
    timings.insert(timings.end(), batch.begin(), batch.end());
  });
  tester.pumpView(SizedBox{});
  tester.pump(std::chrono::milliseconds(16));
  // pumpView and pump each produce one frame, so two timings arrive in frame order.
  ASSERT_EQ(timings.size(), 2u);
  EXPECT_LT(timings[0].frameNumber, timings[1].frameNumber);
  for (const auto& t : timings) {
    EXPECT_LE(t.buildStart, t.buildEnd);
    EXPECT_LE(t.buildEnd, t.rasterStart);
    EXPECT_LE(t.rasterStart, t.rasterEnd);
    // Linux counts the rasterizing thread's own time.
    ASSERT_TRUE(t.rasterCpu.has_value());
    EXPECT_GE(*t.rasterCpu, engine::Duration::zero());
  }
  tester.binding().scheduler().removeTimingsCallback(id);
  tester.pump();
  // After the callback is removed, the third frame's timing is not recorded.
  EXPECT_EQ(timings.size(), 2u);
}

TEST(Frames, ABatchOfTimingsReachesEachCallbackWholeAndAListenerMayLeaveMidway) {
  ViewTester tester;
  FrameScheduler& scheduler = tester.binding().scheduler();
  auto timing = [](std::uint64_t frame) {
    engine::FrameTiming t;
    t.frameNumber = frame;
    return t;
  };
  std::vector<std::vector<std::uint64_t>> first;
  std::vector<std::uint64_t> second;
  // secondId is filled in only after the first callback is registered; the lambda captures it by
  // reference, so it holds the real id by the time the first callback runs.
  FrameScheduler::CallbackId secondId = 0;
  const auto firstId = scheduler.addTimingsCallback([&](const std::vector<engine::FrameTiming>& batch) {
    std::vector<std::uint64_t> frames;
    for (const auto& t : batch) frames.push_back(t.frameNumber);
    first.push_back(frames);
    scheduler.removeTimingsCallback(secondId);  // the later listener hears nothing of this batch
  });
  secondId = scheduler.addTimingsCallback([&](const std::vector<engine::FrameTiming>& batch) {
    for (const auto& t : batch) second.push_back(t.frameNumber);
  });
  EXPECT_EQ(scheduler.timingsCallbackCount(), 2u);

  // The whole batch of 7, 8, 9 reaches first in one call; first then removes second during the
  // same dispatch, so second never runs.
  scheduler.handleTimings({timing(7), timing(8), timing(9)});
  scheduler.handleTimings({});  // an empty report calls nobody
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (std::vector<std::uint64_t>{7, 8, 9}));
  EXPECT_TRUE(second.empty());
  // Only first is left after it removed second.
  EXPECT_EQ(scheduler.timingsCallbackCount(), 1u);

  scheduler.removeTimingsCallback(firstId);
  EXPECT_EQ(scheduler.timingsCallbackCount(), 0u);
  // With no callbacks left, a single timing reaches nobody and first stays at one batch.
  scheduler.handleTiming(timing(10));
  EXPECT_EQ(first.size(), 1u);
}

TEST(Frames, AFailingBuildShowsAnErrorBoxAndIsReported) {
  ViewTester tester;
  tester.pumpView(
      Center{.child = Builder{.builder = [](BuildContext&) -> ViewRef { throw engine::Error("no data"); }}});
  const auto error = tester.takeException();
  ASSERT_TRUE(error);
  EXPECT_EQ(engine::describeException(error), "Exception: no data");
  EXPECT_TRUE(tester.exists(find::byType<ErrorView>()));
}

TEST(Frames, NothingChangedNothingRepainted) {
  ViewTester tester;
  tester.pumpView(SizedBox{});
  const auto frames = tester.platform().presentedFrames();
  tester.pump();
  // A pump with nothing changed still presents one frame.
  EXPECT_EQ(tester.platform().presentedFrames(), frames + 1);
  EXPECT_EQ(tester.platform().lastFrame().displayList(), tester.binding().lastFrame().displayList())
      << "the same display list is shown again";
}

}  // namespace
}  // namespace toolkit
