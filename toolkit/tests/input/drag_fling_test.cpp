// When a released drag counts as a fling: fast enough, and further than
// its kind of pointer wobbles (a finger 18 px, a mouse or trackpad 1 px).
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// One released horizontal drag: its pointer kind, how far and how fast it moves, and whether a
// fling is expected.
struct FlingCase {
  const char* name;
  PointerDeviceKind kind;
  // A distance of 10 is two moves, 5 is one and 25 is five.
  double distance;                 // to the left, in 5 px steps
  std::chrono::milliseconds step;  // between the steps: 10 ms is 500 px/s
  // At 100 ms a step the speed is 50 px/s, which these cases expect to be too slow for a fling.
  bool fling;
};

// Names the case in gtest output.
void PrintTo(const FlingCase& c, std::ostream* out) { *out << c.name; }

class DragFlingTest : public ::testing::TestWithParam<FlingCase> {};

TEST_P(DragFlingTest, ReportsAVelocityOnlyForAFling) {
  const FlingCase& c = GetParam();
  std::optional<double> velocity;
  bool ended = false;
  ViewTester tester;
  // Opaque behaviour lets the detector itself be hit over its 300 × 100 box, whose bare SizedBox
  // would not be.
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = GestureDetector{.onHorizontalDragEnd =
                                                     [&](const DragEndDetails& d) {
                                                       ended = true;
                                                       velocity = d.primaryVelocity;
                                                     },
                                                 .behavior = HitTestBehavior::opaque,
                                                 .child = SizedBox{.width = 300, .height = 100}}});
  // Starting at (200, 50) leaves room for the whole leftward move, at most 25 px, inside the box.
  auto gesture = tester.startGesture({200, 50}, c.kind);
  for (double moved = 0; moved < c.distance; moved += 5) {
    // Time advances before each move, so each 5 px step takes c.step.
    tester.pump(c.step);
    gesture.moveBy({-5, 0});
  }
  gesture.up();
  tester.pump();
  ASSERT_TRUE(ended);
  // A drag that is not a fling still reports a velocity, and it must be exactly 0.
  ASSERT_TRUE(velocity.has_value());
  if (c.fling) {
    // Leftward moves give a negative velocity: 5 px per 10 ms is -500 px/s, allowed within 25.
    EXPECT_NEAR(*velocity, -500, 25);
  } else {
    EXPECT_EQ(*velocity, 0);
  }
}

// A mouse fling needs only 5 px, past its 1 px wobble; the touch cases move 25 px, past 18.
INSTANTIATE_TEST_SUITE_P(Kinds, DragFlingTest,
                         ::testing::Values(FlingCase{"mouse_10_px_fast", PointerDeviceKind::mouse, 10, 10ms, true},
                                           FlingCase{"mouse_5_px_fast", PointerDeviceKind::mouse, 5, 10ms, true},
                                           FlingCase{"mouse_10_px_slow", PointerDeviceKind::mouse, 10, 100ms, false},
                                           FlingCase{"touch_25_px_fast", PointerDeviceKind::touch, 25, 10ms, true},
                                           FlingCase{"touch_25_px_slow", PointerDeviceKind::touch, 25, 100ms, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit
