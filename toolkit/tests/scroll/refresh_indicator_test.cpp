// Pull-to-refresh: a pull far enough starts a refresh that spins until its
// future completes (also when it fails); a short pull goes back; touch,
// a touchpad's scroll and a mouse drag pull alike, a mouse wheel does not;
// a refresh from code; nested scroll views do not pull it; the collapsing
// header.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/async/future.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/global_key.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/refresh_indicator.h"
#include "toolkit/scroll/sliver_collapsing_header.h"
#include "toolkit/scroll/sliver_list.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// Each test gets a fresh fixture: list builds the tree, the helpers drive a pull by touch,
// touchpad scroll or mouse, and refreshes and pending record what onRefresh did so a test can end
// the refresh when it chooses.
class RefreshTest : public ::testing::Test {
 protected:
  // Rows are 50 high, so three rows fill only 150 of the 600-high viewport; the always-scrollable
  // physics still let such a short list be pulled past its top. Any inner view goes first, at the
  // top of the list.
  ViewRef list(int rows, ViewRef inner = nullptr) {
    std::vector<ViewRef> children;
    if (inner) children.push_back(inner);
    for (int i = 0; i < rows; ++i) children.push_back(SizedBox{.height = 50});
    // Each call counts itself and emplaces a new Completer, so the refresh lasts until the test
    // completes or fails pending; an earlier completer is replaced.
    return RefreshIndicator{.onRefresh =
                                [this] {
                                  ++refreshes;
                                  pending.emplace();
                                  return pending->future();
                                },
                            .edgeOffset = 10,
                            .child = ListView{.physics = ScrollPhysics::alwaysScrollable(), .children = children},
                            .key = refresh};
  }
  bool spinning() { return tester.exists(find::byType<CircularProgressIndicator>()); }
  // The spinner snaps to its place (150 ms), then the refresh starts.
  void settleSnap() {
    tester.pump();
    // 200 ms is longer than the 150 ms snap, and the pump after it runs the frame in which
    // onRefresh is called.
    tester.pump(milliseconds(200));
    tester.pump();
  }
  // A touch drag from (400, 100) in ten equal steps, with a frame pumped before the finger lifts
  // so the indicator lays out at the full pull; pull(200) moves 20 per step, and a positive value
  // pulls down.
  void pull(double by) {
    auto g = tester.startGesture({400, 100});
    for (int i = 1; i <= 10; ++i) g.moveBy({0, by / 10});
    tester.pump();
    g.up();
  }
  // Two fingers on a touchpad: scroll deltas 10 ms apart (negative y
  // scrolls towards the start), then the fingers lift.
  void touchpadPull(double by, PointerDeviceKind kind = PointerDeviceKind::trackpad) {
    // Ten deltas of -by/10, 10 ms apart, add up to -by; touchpadPull(200) sends ten deltas of -20.
    // No frame is pumped after the last delta, so callers wait themselves before checking the
    // result.
    for (int i = 1; i <= 10; ++i) {
      engine::PointerEvent e;
      e.phase = PointerPhase::scroll;
      e.kind = kind;
      // The device id is the same in every call, which is how two back-to-back calls are meant to
      // read as one gesture.
      e.device = 7;
      e.position = {400, 100};
      e.scrollDelta = {0, -by / 10};
      tester.sendPointer(e);
      tester.pump(milliseconds(10));
    }
  }
  // The same stepped drag as pull, but as a mouse and from a chosen point.
  void mousePull(double by, Offset from = {400, 100}) {
    auto g = tester.startGesture(from, PointerDeviceKind::mouse);
    for (int i = 1; i <= 10; ++i) g.moveBy({0, by / 10});
    tester.pump();
    g.up();
  }

  // The key reaches the indicator's state, for isRefreshing and for starting a refresh from code.
  GlobalKey<RefreshIndicatorState> refresh;
  int refreshes = 0;
  // Empty until the first onRefresh call, so tests dereference it only once a refresh has
  // happened.
  std::optional<engine::Completer<void>> pending;
  ViewTester tester;  // 800 × 600: a pull of 150 arms
};

TEST_F(RefreshTest, AFarPullRefreshesAndSpinsUntilDone) {
  tester.pumpView(list(3));
  EXPECT_FALSE(spinning());
  pull(200);
  EXPECT_TRUE(spinning());  // brought down while pulling
  settleSnap();
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(refresh.currentState()->isRefreshing());
  const Rect spinner = tester.rectOf(find::byType<CircularProgressIndicator>());
  // Expected centre: edgeOffset 10, plus the rest distance 40, plus 20, within one pixel.
  EXPECT_NEAR(spinner.center().y, 10 + 40 + 20, 1);  // at rest 40 below the edge
  // One second of frames, far past the snap: the spinner stays because pending is not yet
  // completed.
  for (int i = 0; i < 10; ++i) tester.pump(milliseconds(100));
  EXPECT_TRUE(spinning());  // as long as the refresh runs
  pending->complete();
  tester.pumpAndSettle();
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(refresh.currentState()->isRefreshing());
}

TEST_F(RefreshTest, AShortPullGoesBack) {
  tester.pumpView(list(3));
  // 100 is short of the 150 needed to arm, so no refresh follows.
  pull(100);
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(spinning());
}

TEST_F(RefreshTest, TouchTouchpadAndMouseDragPullAlike) {
  enum class Way { touch, touchpad, mouseDrag, mouseWheel };
  struct Case {
    const char* name;
    Way way;
    double by;
    bool refreshes;
  };
  // 800 × 600: a quarter of the viewport (150) arms it.
  const std::vector<Case> cases = {
      {"touch past", Way::touch, 200, true},
      {"touch short", Way::touch, 100, false},
      {"touchpad past", Way::touchpad, 200, true},
      {"touchpad short", Way::touchpad, 100, false},
      {"mouse drag past", Way::mouseDrag, 200, true},
      {"mouse drag short", Way::mouseDrag, 100, false},
      {"mouse wheel, however far", Way::mouseWheel, 1000, false},
  };
  // Every case pumps a fresh list and resets refreshes, and completes and clears pending at its
  // end, so no case sees what an earlier one left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refreshes = 0;
    tester.pumpView(list(3));
    switch (c.way) {
      case Way::touch:
        pull(c.by);
        break;
      case Way::touchpad:
        touchpadPull(c.by);
        break;
      case Way::mouseDrag:
        mousePull(c.by);
        break;
      case Way::mouseWheel:
        // A mouse wheel is sent as the same scroll deltas with the mouse kind; even 1000 must not
        // start a refresh.
        touchpadPull(c.by, PointerDeviceKind::mouse);
        break;
    }
    // Only a case that should refresh needs the spinner while the gesture is still going; the
    // others pass here whatever shows.
    EXPECT_TRUE(spinning() || !c.refreshes) << "the spinner follows the pull";
    // A touchpad's gesture ends when its deltas stop.
    tester.pump(milliseconds(200));
    settleSnap();
    EXPECT_EQ(refreshes, c.refreshes ? 1 : 0);
    // Only a case that refreshed has a completer; clearing it keeps the next case's pending empty
    // until its own refresh.
    if (pending) pending->complete();
    pending.reset();
    tester.pumpAndSettle();
    EXPECT_FALSE(spinning());
  }
}

TEST_F(RefreshTest, ATouchpadScrollThatReachesTheTopKeepsPulling) {
  tester.pumpView(list(30));
  // The list is now 100 down; of the 300 pulled next, 100 scrolls back to the top and 200 goes
  // past it, above the 150 that arms.
  tester.scrollAt({400, 300}, {0, 100});  // a wheel notch down
  tester.pump();
  // One touchpad gesture: 100 back to the top, then 200 past it.
  touchpadPull(300);
  EXPECT_TRUE(spinning());
  tester.pump(milliseconds(200));
  settleSnap();
  EXPECT_EQ(refreshes, 1);
  pending->complete();
  tester.pumpAndSettle();
}

TEST_F(RefreshTest, ATouchpadPullEasesWhenTheFingersGoBack) {
  tester.pumpView(list(3));
  touchpadPull(200);
  // 200 down then 120 back up leaves a net pull of 80, short of 150.
  touchpadPull(-120);  // the same gesture, back up
  tester.pump(milliseconds(200));
  settleSnap();
  EXPECT_EQ(refreshes, 0);
  tester.pumpAndSettle();
  EXPECT_FALSE(spinning());
}

TEST_F(RefreshTest, AMouseDragPullsOnlyFromTheTopAndOnlyDownwards) {
  tester.pumpView(list(30));
  tester.scrollAt({400, 300}, {0, 100});
  tester.pump();
  mousePull(300);  // the list is not at its top: a mouse drag does nothing
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(spinning());
  tester.scrollAt({400, 300}, {0, -100});
  tester.pump();
  mousePull(-300);  // upwards
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(spinning());
}

TEST_F(RefreshTest, AMouseDragPullTakesOverFromATapButAClickStaysAClick) {
  int taps = 0;
  tester.pumpView(
      list(3, GestureDetector{.onTap = [&taps] { ++taps; },
                              .child = SizedBox{.height = 200, .child = ColoredBox{.color = Color(0xFF000000)}}}));
  // A click that jitters a few pixels.
  auto click = tester.startGesture({400, 100}, PointerDeviceKind::mouse);
  // A move of (2, 3) stays small enough to count as a click, so the tap fires.
  click.moveBy({2, 3});
  click.up();
  tester.pumpAndSettle();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(refreshes, 0);
  // The drag starts at (400, 100), on the 200-high tappable box that is the list's first child, so
  // the pull and the tap both see it.
  mousePull(200);
  tester.pump(milliseconds(200));
  settleSnap();
  EXPECT_EQ(taps, 1) << "the pull cancelled the tap";
  EXPECT_EQ(refreshes, 1);
  pending->complete();
  tester.pumpAndSettle();
}

TEST_F(RefreshTest, AFailedRefreshEndsTheSpinningToo) {
  tester.pumpView(list(3));
  pull(200);
  settleSnap();
  ASSERT_EQ(refreshes, 1);
  pending->completeError(std::runtime_error("offline"));
  tester.pumpAndSettle();
  EXPECT_FALSE(spinning());
  // The failed future must not surface as an uncaught exception.
  EXPECT_FALSE(tester.takeException());
}

TEST_F(RefreshTest, StartedFromCodeThroughTheKey) {
  tester.pumpView(list(30));
  engine::Future<void> done = refresh.currentState()->show();
  settleSnap();
  ASSERT_EQ(refreshes, 1);
  EXPECT_TRUE(spinning());
  // A second show while one refresh runs hands back the same future and leaves onRefresh uncalled,
  // so refreshes stays 1.
  engine::Future<void> again = refresh.currentState()->show();  // one at a time
  EXPECT_TRUE(again.sameAs(done));
  pending->complete();
  tester.pumpAndSettle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshTest, ANestedListDoesNotPullIt) {
  tester.pumpView(list(3, SizedBox{.height = 300,
                                   .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                                     .children = {SizedBox{.height = 50}}}}));
  // The drag starts at y = 100, inside the 300-high inner list, whose always-scrollable physics
  // take the overscroll.
  pull(250);  // starts on the inner list
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
}

TEST(CollapsingHeader, ShrinksWithTheScrollAndStaysPinned) {
  ViewTester tester;
  ScrollController scroll;
  std::vector<double> heights;
  tester.pumpView(
      CustomScrollView{.controller = &scroll,
                       .slivers = {SliverCollapsingHeader{.minExtent = 56,
                                                          .maxExtent = 320,
                                                          .builder = [&](BuildContext&, double h) -> ViewRef {
                                                            // Records every height the builder is called with,
                                                            // so the last entry is the height last built.
                                                            heights.push_back(h);
                                                            return SizedBox{.key = "header"};
                                                          }},
                                   SliverList{.delegate = {.builder = [](BuildContext&, int i) -> ViewRef {
                                                             return SizedBox{.height = 100, .key = Key(i)};
                                                           },
                                                           .itemCount = 30}}}});
  EXPECT_EQ(tester.rectOf(find::byKey(Key("header"))), Rect::fromLTWH(0, 0, 800, 320));
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))).top, 320);
  scroll.jumpTo(100);
  tester.pump();
  // Scrolled by 100, the header shrinks from 320 to 220 and row 0 follows it up.
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("header"))).height, 220);
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))).top, 220);
  // 1000 is far beyond the 264 the header can shrink by (320 − 56), so it stays at its 56 minimum.
  scroll.jumpTo(1000);
  tester.pump();
  EXPECT_EQ(tester.rectOf(find::byKey(Key("header"))), Rect::fromLTWH(0, 0, 800, 56));
  EXPECT_DOUBLE_EQ(heights.back(), 56);
  // The content slides under the pinned header.
  const Rect row = tester.rectOf(find::byKey(Key(7)));
  // Row 7 sits at 320 + 7 × 100 − 1000 = 20, inside the 56 the pinned header covers: the rows keep
  // scrolling as if the header were still full size.
  EXPECT_EQ(row.top, 320 + 700 - 1000);
}

}  // namespace
}  // namespace toolkit
