// Hit testing through transforms, ignore and absorb, and listeners that
// observe without taking part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/input/mouse_tracker.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/transform.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

// A box that counts as hit all over (a bare SizedBox is not hit at all).
ViewRef area(double width, double height) {
  return SizedBox{.width = width, .height = height, .child = ColoredBox{.color = Color(0xFFEEEEEE)}};
}

ViewRef topLeft(ViewRef child) { return Align{.alignment = Alignment::topLeft(), .child = std::move(child)}; }

TEST(HitTest, FollowsTransforms) {
  struct Case {
    const char* name;
    Matrix transform;
    std::optional<Alignment> alignment;
    Offset at;
    bool hit;
  };
  const double quarter = std::acos(-1.0) / 2;
  const Case cases[] = {
      {"scaled: inside the enlarged box", Matrix::scaling(2, 2), std::nullopt, {150, 150}, true},
      {"scaled: beyond it", Matrix::scaling(2, 2), std::nullopt, {210, 210}, false},
      {"moved: the new place", Matrix::translation(300, 0), std::nullopt, {350, 50}, true},
      {"moved: the old place", Matrix::translation(300, 0), std::nullopt, {50, 50}, false},
      // A 100 × 20 bar turned a quarter about its centre stands upright.
      {"rotated: along the new long side", Matrix::rotation(quarter), Alignment::center(), {50, -20}, true},
      {"rotated: along the old long side", Matrix::rotation(quarter), Alignment::center(), {90, 10}, false},
  };
  for (const Case& c : cases) {
    int taps = 0;
    ViewTester tester;
    const bool rotated = c.alignment.has_value();
    // Placed 100 down in a window-sized stack, so that where the child
    // shows lies inside its parents (hits outside a parent are not looked for).
    tester.pumpView(Stack{
        .fit = StackFit::expand,
        .children = {Positioned{
            .left = 0,
            .top = 100,
            .child = Transform{
                .transform = c.transform,
                .alignment = c.alignment,
                .child = GestureDetector{.onTap = [&taps] { ++taps; }, .child = area(100, rotated ? 20.0 : 100.0)}}}}});
    tester.tapAt(c.at + Offset{0, 100});
    EXPECT_EQ(taps, c.hit ? 1 : 0) << c.name;
  }
}

TEST(HitTest, IgnoreLetsThroughAbsorbStops) {
  struct Case {
    const char* name;
    bool ignore;
    bool absorb;
    Log expected;
  };
  const Case cases[] = {
      {"neither", false, false, {"front"}},
      {"ignore", true, false, {"back"}},
      {"absorb", false, true, {}},
  };
  for (const Case& c : cases) {
    Log log;
    ViewRef front = GestureDetector{.onTap = [&log] { log.push_back("front"); }, .child = area(kInfinity, kInfinity)};
    if (c.ignore) front = IgnorePointer{.child = front};
    if (c.absorb) front = AbsorbPointer{.child = front};
    ViewTester tester;
    tester.pumpView(Stack{
        .fit = StackFit::expand,
        .children = {GestureDetector{.onTap = [&log] { log.push_back("back"); }, .child = area(kInfinity, kInfinity)},
                     front}});
    tester.tapAt({100, 100});
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(HitTest, ListenerObservesWithoutConsuming) {
  Log log;
  ViewTester tester;
  tester.pumpView(topLeft(Listener{
      .onPointerDown =
          [&log](const PointerEvent& e) { log.push_back("down " + std::to_string(int(e.localPosition.x))); },
      .onPointerUp = [&log](const PointerEvent&) { log.push_back("up"); },
      .child = Padding{.padding = EdgeInsets{.left = 20},
                       .child = GestureDetector{.onTap = [&log] { log.push_back("tap"); }, .child = area(50, 50)}}}));
  tester.tapAt({30, 10});
  EXPECT_EQ(log, (Log{"down 30", "up", "tap"}));
}

TEST(HitTest, OvalClipLimitsHits) {
  int taps = 0;
  ViewTester tester;
  tester.pumpView(topLeft(ClipOval{.child = GestureDetector{.onTap = [&taps] { ++taps; }, .child = area(100, 100)}}));
  tester.tapAt({5, 5});  // a corner, outside the circle
  EXPECT_EQ(taps, 0);
  tester.tapAt({50, 50});
  EXPECT_EQ(taps, 1);
}

TEST(HitTest, MouseRegionEntersAndExits) {
  Log log;
  ViewTester tester;
  tester.pumpView(topLeft(MouseRegion{.onEnter = [&log](const PointerEvent&) { log.push_back("enter"); },
                                      .onExit = [&log](const PointerEvent&) { log.push_back("exit"); },
                                      .child = area(50, 50)}));
  tester.hoverAt({10, 10});
  tester.hoverAt({20, 20});
  tester.hoverAt({100, 100});
  EXPECT_EQ(log, (Log{"enter", "exit"}));
  tester.hoverAt({10, 10});
  tester.pumpView(topLeft(area(50, 50)));
  EXPECT_EQ(log, (Log{"enter", "exit", "enter"})) << "a region that goes away says nothing more";
}

TEST(HitTest, AWheelTurnHoldsWhatTheMouseIsOverUntilTheWheelRests) {
  Log log;
  ViewTester tester;
  std::vector<ViewRef> rows;
  for (int i = 0; i < 30; ++i) {
    const std::string name = std::to_string(i);
    rows.push_back(MouseRegion{.onEnter = [&log, name](const PointerEvent&) { log.push_back("enter " + name); },
                               .onExit = [&log, name](const PointerEvent&) { log.push_back("exit " + name); },
                               .child = area(200, 50)});
  }
  tester.pumpView(topLeft(SizedBox{.width = 200, .height = 300, .child = ListView{.children = std::move(rows)}}));
  const Offset pointer{20, 25};
  tester.hoverAt(pointer);
  ASSERT_EQ(log, (Log{"enter 0"}));
  auto turn = [&] {
    tester.scrollAt(pointer, {0, 50});
    tester.pump();
  };
  // Rows pass under the still pointer while the wheel turns: none is entered
  // or left, and a turn before the rest is over starts it again.
  turn();
  turn();
  tester.pump(MouseTracker::kWheelRest / 2);
  turn();
  tester.pump(MouseTracker::kWheelRest / 2);
  EXPECT_EQ(log, (Log{"enter 0"}));
  // The wheel rested: the row now under the pointer.
  tester.pump(MouseTracker::kWheelRest);
  EXPECT_EQ(log, (Log{"enter 0", "exit 0", "enter 3"}));
  // A move ends the hold at once.
  turn();
  tester.hoverAt(pointer + Offset{0, 1});
  EXPECT_EQ(log, (Log{"enter 0", "exit 0", "enter 3", "exit 3", "enter 4"}));
  // A wheel turned somewhere else than the mouse was finds what it is over
  // there first, then holds it.
  tester.scrollAt({20, 125}, {0, 50});
  tester.pump();
  EXPECT_EQ(log, (Log{"enter 0", "exit 0", "enter 3", "exit 3", "enter 4", "exit 4", "enter 6"}));
}

}  // namespace
}  // namespace toolkit
