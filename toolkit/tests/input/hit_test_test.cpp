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
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/transform.h"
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

}  // namespace
}  // namespace toolkit
