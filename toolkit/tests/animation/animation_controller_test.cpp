// AnimationController, curves, tweens and derived animations, on the
// tester's manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curved_animation.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/tween.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// Each test starts with an empty SizedBox already pumped, so the binding has a root and has run a
// frame before any controller ticks.
class AnimationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { tester.pumpView(SizedBox{}); }
  ViewTester tester;
};

TEST_F(AnimationControllerTest, ForwardRunsOverTheDurationAndReportsStatus) {
  AnimationController controller({.duration = milliseconds(100)});
  std::vector<AnimationStatus> statuses;
  int ticks = 0;
  const auto s = controller.addStatusListener([&](AnimationStatus st) { statuses.push_back(st); });
  auto listener = controller.addListener([&] { ++ticks; });

  TickerFuture run = controller.forward();
  // The status turns to forward when forward() is called, before any frame.
  EXPECT_EQ(controller.status(), AnimationStatus::forward);
  tester.pump();  // first frame: elapsed 0
  EXPECT_DOUBLE_EQ(controller.value(), 0);
  tester.pump(milliseconds(50));
  EXPECT_NEAR(controller.value(), 0.5, 1e-9);
  tester.pump(milliseconds(50));
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_EQ(controller.status(), AnimationStatus::completed);
  // Drains the loop before the future is checked.
  tester.runUntilIdle();
  EXPECT_TRUE(run.isCompleted());
  EXPECT_FALSE(run.wasStopped());
  EXPECT_EQ(statuses, (std::vector{AnimationStatus::forward, AnimationStatus::completed}));
  // One tick per frame: at 0, 50 and 100 ms.
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame());
  listener.reset();
  controller.removeStatusListener(s);
}

TEST_F(AnimationControllerTest, ReverseFromTheMiddleTakesItsShareOfTheDuration) {
  // From 0.5 down to 0 is half the range, so the reverse run takes half of 200 ms and ends after
  // the 100 ms pump.
  AnimationController controller({.value = 0.5, .duration = milliseconds(200)});
  controller.reverse();
  tester.pump();
  tester.pump(milliseconds(100));
  EXPECT_DOUBLE_EQ(controller.value(), 0);
  EXPECT_EQ(controller.status(), AnimationStatus::dismissed);
}

TEST_F(AnimationControllerTest, ANewRunStopsTheOldOne) {
  AnimationController controller({.duration = milliseconds(100)});
  TickerFuture first = controller.forward();
  tester.pump();
  tester.pump(milliseconds(40));
  // The new run stops the first one at 0.4 and then heads from there to 0.2.
  TickerFuture second = controller.animateTo(0.2, milliseconds(100), Curves::easeOut);
  tester.runUntilIdle();
  EXPECT_TRUE(first.isCompleted());
  EXPECT_TRUE(first.wasStopped());
  tester.pump();
  tester.pump(milliseconds(100));
  EXPECT_NEAR(controller.value(), 0.2, 1e-9);
  tester.runUntilIdle();
  EXPECT_TRUE(second.isCompleted());
}

TEST_F(AnimationControllerTest, RepeatWithReverseBouncesUntilStopped) {
  AnimationController controller({.duration = milliseconds(100)});
  controller.repeat({.mode = RepeatMode::reverse});
  tester.pump();
  struct Step {
    int ms;
    double value;
    AnimationStatus status;
  };
  // The pumps add up to 50, 125 and 225 ms. With 100 ms per leg, the value rises over 0 to 100 ms,
  // falls over 100 to 200 ms and rises again after that.
  const Step steps[] = {{50, 0.5, AnimationStatus::forward},
                        {75, 0.75, AnimationStatus::reverse},    // 125 ms: on the way back
                        {100, 0.25, AnimationStatus::forward}};  // 225 ms: forward again
  for (const Step& step : steps) {
    tester.pump(milliseconds(step.ms));
    EXPECT_NEAR(controller.value(), step.value, 1e-9) << step.ms;
    EXPECT_EQ(controller.status(), step.status) << step.ms;
  }
  controller.stop();
  // After stop, a further 100 ms leaves the value where it was and schedules no frame.
  tester.pump(milliseconds(100));
  EXPECT_NEAR(controller.value(), 0.25, 1e-9);
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame());
}

TEST_F(AnimationControllerTest, FlingSettlesAtTheBound) {
  AnimationController controller({.value = 0.3});
  // No duration is set; a velocity of 2.0 from 0.3 carries the value up to the upper bound of 1.
  controller.fling(2.0);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_EQ(controller.status(), AnimationStatus::completed);
}

TEST_F(AnimationControllerTest, ZeroDurationCompletesAtOnce) {
  // With default options the duration is zero, so forward() finishes inside the call and schedules
  // no frame.
  AnimationController controller;
  TickerFuture run = controller.forward();
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_EQ(controller.status(), AnimationStatus::completed);
  EXPECT_TRUE(run.isCompleted());
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame());
}

TEST_F(AnimationControllerTest, ListenerMayDestroyTheController) {
  auto controller = std::make_unique<AnimationController>(AnimationControllerOptions{.duration = milliseconds(50)});
  (void)controller->addStatusListener([&](AnimationStatus s) {
    if (s == AnimationStatus::completed) controller.reset();
  });
  controller->forward();
  tester.pumpAndSettle(milliseconds(10));
  EXPECT_EQ(controller, nullptr);
}

TEST(Curves, EndsAreExactAndValuesMatchTheBezier) {
  struct Case {
    const char* name;
    const Curve& curve;
    double at;
    double expected;
  };
  const Case cases[] = {
      {"linear", Curves::linear, 0.3, 0.3},
      {"easeInOut symmetric", Curves::easeInOut, 0.5, 0.5},
      {"easeIn slow start", Curves::easeIn, 0.25, 0.0935},
      {"easeOut fast start", Curves::easeOut, 0.25, 0.3781},
      {"easeOutCubic", Curves::easeOutCubic, 0.5, 0.8751},
      {"easeInCubic", Curves::easeInCubic, 0.5, 0.1453},
      {"easeInOutCubic", Curves::easeInOutCubic, 0.5, 0.5169},
  };
  for (const Case& c : cases) {
    // The end points are compared exactly; interior values only to within 1e-4.
    EXPECT_EQ(c.curve.transform(0), 0) << c.name;
    EXPECT_EQ(c.curve.transform(1), 1) << c.name;
    EXPECT_NEAR(c.curve.transform(c.at), c.expected, 1e-4) << c.name;
  }
  // interval(0.5, 1.0) gives 0 before 0.5 and maps 0.75 to (0.75 - 0.5) / 0.5 = 0.5 before the
  // linear curve.
  const Curve late = Curve::interval(0.5, 1.0, Curves::linear);
  EXPECT_EQ(late.transform(0.4), 0);
  EXPECT_NEAR(late.transform(0.75), 0.5, 1e-12);
  // A flipped curve gives 1 - f(1 - t), so at t = 0.75 it equals 1 - easeIn(0.25).
  EXPECT_NEAR(Curves::easeIn.flipped().transform(0.75), 1 - Curves::easeIn.transform(0.25), 1e-12);
}

TEST_F(AnimationControllerTest, DerivedAnimationsFollowTheirParent) {
  AnimationController controller({.duration = milliseconds(100)});
  CurvedAnimation curved(controller, Curves::easeIn);
  TweenAnimation<Color> tint(curved, {.begin = Color(0xFF000000), .end = Color(0xFFFFFFFF)});
  ReverseAnimation reversed(controller);
  int tintTicks = 0;
  auto listener = tint.addListener([&] { ++tintTicks; });
  // setValue updates the derived animations at once, with no pump, and the tint listener fires
  // exactly once.
  controller.setValue(0.5);
  EXPECT_NEAR(curved.value(), Curves::easeIn.transform(0.5), 1e-12);
  EXPECT_EQ(tint.value(), Color::lerp(Color(0xFF000000), Color(0xFFFFFFFF), curved.value()));
  // A reversed value is 1 minus its parent's, and at 0.5 both read 0.5.
  EXPECT_DOUBLE_EQ(reversed.value(), 0.5);
  EXPECT_EQ(tintTicks, 1);
  controller.setValue(1);
  // When the parent completes at 1, the reversed view of it reports dismissed.
  EXPECT_EQ(reversed.status(), AnimationStatus::dismissed);
  listener.reset();
}

}  // namespace
}  // namespace toolkit
