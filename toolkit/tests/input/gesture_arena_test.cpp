// The gesture arena as views meet it: nested taps, taps against drags, and
// velocities of flings.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

// A box that counts as hit all over (a bare SizedBox is not hit at all).
ViewRef area(double width, double height) {
  // The coloured child is what makes the box hit over its whole area.
  return SizedBox{.width = width, .height = height, .child = ColoredBox{.color = Color(0xFFEEEEEE)}};
}

// A 200 × 200 tap target with a 50 × 50 one in its top-left corner.
ViewRef nestedTaps(Log& log) {
  // It comes after the 200 × 200 area in the Stack, so it lies over the outer target's top-left
  // corner and is hit first there.
  ViewRef inner = GestureDetector{.onTap = [&log] { log.push_back("inner"); }, .child = area(50, 50), .key = "inner"};
  return Align{.alignment = Alignment::topLeft(),
               .child = GestureDetector{.onTap = [&log] { log.push_back("outer"); },
                                        .onTapCancel = [&log] { log.push_back("outer cancel"); },
                                        .child = Stack{.children = {area(200, 200), inner}},
                                        .key = "outer"}};
}

TEST(GestureArena, ChildTapBeatsParentTap) {
  struct Case {
    Offset at;
    Log expected;
  };
  // A tap at (25, 25) lands in both targets, (150, 150) only in the outer one, and (300, 300) is
  // outside both.
  const Case cases[] = {
      {{25, 25}, {"inner"}},    // both want it: the child wins
      {{150, 150}, {"outer"}},  // only the parent is under the pointer
      {{300, 300}, {}},         // nobody
  };
  for (const Case& c : cases) {
    Log log;
    // A fresh tester per case keeps arena state from carrying over between taps.
    ViewTester tester;
    tester.pumpView(nestedTaps(log));
    tester.tapAt(c.at);
    // Only x is printed, which is enough to tell the cases apart.
    EXPECT_EQ(log, c.expected) << c.at.x;
  }
}

ViewRef tapAndDrag(Log& log, double& dragged) {
  // A vertical drag detector wraps a tap detector over a 100 × 300 area, so both compete for the
  // same pointer.
  return Align{.alignment = Alignment::topLeft(),
               .child = GestureDetector{
                   .onVerticalDragStart = [&log](const DragStartDetails&) { log.push_back("drag start"); },
                   .onVerticalDragUpdate = [&dragged](const DragUpdateDetails& d) { dragged += *d.primaryDelta; },
                   .onVerticalDragEnd = [&log](const DragEndDetails&) { log.push_back("drag end"); },
                   .child = GestureDetector{.onTap = [&log] { log.push_back("tap"); },
                                            .onTapCancel = [&log] { log.push_back("tap cancel"); },
                                            .child = area(100, 300)}}};
}

TEST(GestureArena, DragPastTheSlopBeatsTap) {
  struct Case {
    double moveBy;
    Log expected;
    double dragged;
  };
  // A 5 px move stays within the slop and ends as a tap. A move of 40 down or 60 up passes it, and
  // the drag reports the full move, including the part inside the slop. Neither drag case expects
  // a "tap cancel".
  const Case cases[] = {
      {5, {"tap"}, 0},                       // within the slop: still a tap
      {40, {"drag start", "drag end"}, 40},  // past it: the drag wins, all of the move reported
      {-60, {"drag start", "drag end"}, -60},
  };
  for (const Case& c : cases) {
    Log log;
    double dragged = 0;
    ViewTester tester;
    tester.pumpView(tapAndDrag(log, dragged));
    // Starts at (50, 150), the middle of the area, so a 60 px move either way stays inside it.
    tester.dragFrom({50, 150}, {0, c.moveBy});
    EXPECT_EQ(log, c.expected) << c.moveBy;
    EXPECT_DOUBLE_EQ(dragged, c.dragged);
  }
}

TEST(GestureArena, TapDownAfterTheDeadlineIsCancelledByADrag) {
  Log log;
  double dragged = 0;
  ViewRef view =
      Align{.alignment = Alignment::topLeft(),
            .child = GestureDetector{
                .onVerticalDragStart = [&log](const DragStartDetails&) { log.push_back("drag start"); },
                .child = GestureDetector{.onTapDown = [&log](const TapDetails&) { log.push_back("tap down"); },
                                         .onTap = [&log] { log.push_back("tap"); },
                                         .onTapCancel = [&log] { log.push_back("tap cancel"); },
                                         .child = area(100, 300)}}};
  (void)dragged;
  ViewTester tester;
  tester.pumpView(view);
  auto gesture = tester.startGesture({50, 50});
  // Holding for 150 ms passes the press timeout, so the tap reports its down before any move.
  tester.pump(std::chrono::milliseconds(150));  // past the press timeout
  EXPECT_EQ(log, (Log{"tap down"}));
  gesture.moveBy({0, 30});
  gesture.up();
  // Once the drag wins, the tap that already reported its down is cancelled, and the cancel is
  // logged before the drag start.
  EXPECT_EQ(log, (Log{"tap down", "tap cancel", "drag start"}));
}

TEST(GestureArena, HorizontalAndVerticalDragsSplitByDirection) {
  struct Case {
    Offset move;
    std::string winner;
  };
  // Each move runs mostly along one axis: 40 by 2 goes to the horizontal drag, 2 by 40 to the
  // vertical one.
  const Case cases[] = {{{40, 2}, "horizontal"}, {{2, 40}, "vertical"}};
  for (const Case& c : cases) {
    std::string winner;
    ViewTester tester;
    tester.pumpView(Align{.alignment = Alignment::topLeft(),
                          .child = GestureDetector{
                              .onVerticalDragStart = [&winner](const DragStartDetails&) { winner += "vertical"; },
                              .onHorizontalDragStart = [&winner](const DragStartDetails&) { winner += "horizontal"; },
                              .child = area(300, 300)}});
    tester.dragFrom({100, 100}, c.move);
    // Both starts append to winner, so if both fired the string would be "verticalhorizontal" and
    // the check would fail.
    EXPECT_EQ(winner, c.winner);
  }
}

TEST(GestureArena, FlingReportsItsVelocity) {
  struct Case {
    double speed;
    double expected;  // reported primary velocity
  };
  // 1000 px/s is reported as it is, 20000 is capped at 8000, and 30 is too slow, so it gives 0.
  const Case cases[] = {{1000, 1000}, {20000, 8000}, {30, 0}};
  for (const Case& c : cases) {
    // If no drag end arrives, velocity stays at -1, which fails every case's check.
    double velocity = -1;
    ViewTester tester;
    tester.pumpView(
        Align{.alignment = Alignment::topLeft(),
              .child = GestureDetector{
                  .onVerticalDragEnd = [&velocity](const DragEndDetails& d) { velocity = *d.primaryVelocity; },
                  .child = area(300, 600)}});
    // Flings 300 px upward, so the reported velocities are negative.
    tester.flingFrom({100, 500}, {0, -300}, c.speed);
    // The tolerance is 1% of the expected speed plus a tiny margin, so the 0 case is not compared
    // with a tolerance of zero.
    EXPECT_NEAR(velocity, -c.expected, c.expected * 0.01 + 1e-6) << c.speed;
  }
}

TEST(GestureArena, PanReportsFreeMovement) {
  Offset total;
  ViewTester tester;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(),
            .child = GestureDetector{.onPanUpdate = [&total](const DragUpdateDetails& d) { total = total + d.delta; },
                                     .child = area(300, 300)}});
  tester.dragFrom({100, 100}, {30, 40});
  EXPECT_NEAR(total.x, 30, 1e-9);
  EXPECT_NEAR(total.y, 40, 1e-9);
}

}  // namespace
}  // namespace toolkit
