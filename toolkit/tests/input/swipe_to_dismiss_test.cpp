// A swipe the way of the direction throws the child out; anything short of
// it brings the child back.
#include "toolkit/input/swipe_to_dismiss.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// A dismissed card is expected to move by its height for up or down swipes and by its width for
// left or right ones.
constexpr Size kCard{200, 100};
const Key kChild("card");

// Chooses how a SwipeCase ends its drag: slowDrag for slow, the tester's fling at 1500 for fling.
enum class Release { slow, fling };

struct SwipeCase {
  const char* name;
  SwipeDirection direction;
  Offset by;
  Release release;
  bool dismissed;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class SwipeToDismissTest : public ::testing::TestWithParam<SwipeCase> {
 protected:
  // Centres the 200 × 100 card in the window under a SwipeToDismiss; the GestureDetector between
  // them counts taps, so a test can check that a drag was not taken for one.
  void show(SwipeDirection direction) {
    tester.pumpView(Align{
        .alignment = Alignment::center(),
        .child = SwipeToDismiss{.direction = direction,
                                .onDismissed = [this] { ++dismissals; },
                                .child = GestureDetector{
                                    .onTap = [this] { ++taps; },
                                    .child = ColoredBox{.color = Color(0xFF3366CC),
                                                        .child = SizedBox{.width = kCard.width, .height = kCard.height},
                                                        .key = kChild}}}});
  }

  // A drag in small steps with time between them, held still before the
  // release: no fling.
  void slowDrag(Offset by) {
    // Ten moves of a tenth of `by`, 50 ms apart, then a 200 ms hold, so the pointer is at rest
    // when it lifts and only the distance decides.
    auto gesture = tester.startGesture(tester.centerOf(find::byKey(kChild)));
    for (int i = 1; i <= 10; ++i) {
      tester.pump(50ms);
      gesture.moveBy(by * 0.1);
    }
    tester.pump(200ms);
    gesture.up();
  }

  // 400 × 400 leaves room around the centred card for it to move in any direction.
  ViewTester tester{{.windowSize = {400, 400}}};
  int dismissals = 0;
  int taps = 0;
};

TEST_P(SwipeToDismissTest, DismissesOnlyPastTheThresholdOrOnAFlingItsWay) {
  const SwipeCase& c = GetParam();
  show(c.direction);
  // The card's rect before the swipe; a case that is not dismissed must end exactly here.
  const Rect home = tester.rectOf(find::byKey(kChild));
  if (c.release == Release::fling) {
    tester.fling(find::byKey(kChild), c.by, 1500);
  } else {
    slowDrag(c.by);
  }
  // One frame to start the exit or return animation, 300 ms to run it, and one more frame to lay
  // out where it ended.
  tester.pump();
  tester.pump(300ms);
  tester.pump();
  EXPECT_EQ(dismissals, c.dismissed ? 1 : 0);
  const Rect now = tester.rectOf(find::byKey(kChild));
  if (c.dismissed) {
    // One full size out, the way of the swipe.
    EXPECT_NEAR(std::abs(now.left - home.left) + std::abs(now.top - home.top),
                c.direction == SwipeDirection::up || c.direction == SwipeDirection::down ? kCard.height : kCard.width,
                0.5);
  } else {
    EXPECT_EQ(now, home);
  }
  // The GestureDetector under the swipe must not count any of these drags or flings as a tap.
  EXPECT_EQ(taps, 0) << "a drag is not a tap";
}

// As fractions of the card, slow drags of 30/100 and 60/200 come back while 50/100 and 90/200
// dismiss. Only a fling the way of the direction dismisses, so flings down, sideways or opposite
// come back. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeToDismissTest,
    ::testing::Values(SwipeCase{"up_fling", SwipeDirection::up, {0, -30}, Release::fling, true},
                      SwipeCase{"up_slow_past_threshold", SwipeDirection::up, {0, -50}, Release::slow, true},
                      SwipeCase{"up_slow_short", SwipeDirection::up, {0, -30}, Release::slow, false},
                      SwipeCase{"up_dragged_down", SwipeDirection::up, {0, 80}, Release::slow, false},
                      SwipeCase{"up_flung_down", SwipeDirection::up, {0, 40}, Release::fling, false},
                      SwipeCase{"up_flung_sideways", SwipeDirection::up, {-60, 0}, Release::fling, false},
                      SwipeCase{"down_fling", SwipeDirection::down, {0, 30}, Release::fling, true},
                      SwipeCase{"left_slow_past_threshold", SwipeDirection::left, {-90, 0}, Release::slow, true},
                      SwipeCase{"left_slow_short", SwipeDirection::left, {-60, 0}, Release::slow, false},
                      SwipeCase{"right_flung_left", SwipeDirection::right, {-40, 0}, Release::fling, false}),
    [](const auto& info) { return std::string(info.param.name); });

class SwipeToDismissBehaviourTest : public SwipeToDismissTest {};

TEST_F(SwipeToDismissBehaviourTest, TheChildFollowsTheDragOnlyTheWayOfTheDirection) {
  show(SwipeDirection::up);
  const Rect home = tester.rectOf(find::byKey(kChild));
  auto gesture = tester.startGesture(home.center());
  // Up 40 moves the card up by the whole 40. The next move puts the pointer 160 below where it
  // started, and the card is expected to stop at its home rect.
  gesture.moveBy({0, -40});
  tester.pump();
  EXPECT_NEAR(tester.rectOf(find::byKey(kChild)).top, home.top - 40, 0.5) << "up by the whole drag";
  gesture.moveBy({0, 200});
  tester.pump();
  EXPECT_EQ(tester.rectOf(find::byKey(kChild)), home) << "not below its place";
  gesture.up();
  tester.pumpAndSettle();
  EXPECT_EQ(dismissals, 0);
}

TEST_F(SwipeToDismissBehaviourTest, TapsReachTheChild) {
  show(SwipeDirection::up);
  tester.tap(find::byKey(kChild));
  tester.pump();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(dismissals, 0);
}

TEST_F(SwipeToDismissBehaviourTest, ALeavingChildTakesNoMoreDragsAndIsDismissedOnce) {
  show(SwipeDirection::up);
  tester.fling(find::byKey(kChild), {0, -30}, 1500);
  tester.pump();
  // After 50 ms of the exit animation the card is partway out when the second drag starts.
  tester.pump(50ms);
  // Mid-exit: a drag back down does not stop it.
  tester.dragFrom(tester.centerOf(find::byKey(kChild)), {0, 60});
  tester.pumpAndSettle();
  EXPECT_EQ(dismissals, 1);
}

TEST_F(SwipeToDismissBehaviourTest, AChildRemovedWhileLeavingIsNotReported) {
  show(SwipeDirection::up);
  tester.fling(find::byKey(kChild), {0, -30}, 1500);
  tester.pump();
  tester.pump(50ms);
  // Replacing the whole tree removes the SwipeToDismiss before its exit ends, and onDismissed is
  // expected not to run.
  tester.pumpView(SizedBox{});
  tester.pumpAndSettle();
  EXPECT_EQ(dismissals, 0);
}

}  // namespace
}  // namespace toolkit
