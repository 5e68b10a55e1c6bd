// Pull-to-refresh: a pull far enough starts a refresh that spins until its
// future completes (also when it fails); a short pull goes back; a refresh
// from code; nested scroll views do not pull it; the collapsing header.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/async/future.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/global_key.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/refresh_indicator.h"
#include "toolkit/scroll/sliver_collapsing_header.h"
#include "toolkit/scroll/sliver_list.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

class RefreshTest : public ::testing::Test {
 protected:
  ViewRef list(int rows, ViewRef inner = nullptr) {
    std::vector<ViewRef> children;
    if (inner) children.push_back(inner);
    for (int i = 0; i < rows; ++i) children.push_back(SizedBox{.height = 50});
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
    tester.pump(milliseconds(200));
    tester.pump();
  }
  void pull(double by) {
    auto g = tester.startGesture({400, 100});
    for (int i = 1; i <= 10; ++i) g.moveBy({0, by / 10});
    tester.pump();
    g.up();
  }

  GlobalKey<RefreshIndicatorState> refresh;
  int refreshes = 0;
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
  EXPECT_NEAR(spinner.center().y, 10 + 40 + 20, 1);  // at rest 40 below the edge
  for (int i = 0; i < 10; ++i) tester.pump(milliseconds(100));
  EXPECT_TRUE(spinning());  // as long as the refresh runs
  pending->complete();
  tester.pumpAndSettle();
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(refresh.currentState()->isRefreshing());
}

TEST_F(RefreshTest, AShortPullGoesBack) {
  tester.pumpView(list(3));
  pull(100);
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(spinning());
}

TEST_F(RefreshTest, AFailedRefreshEndsTheSpinningToo) {
  tester.pumpView(list(3));
  pull(200);
  settleSnap();
  ASSERT_EQ(refreshes, 1);
  pending->completeError(std::runtime_error("offline"));
  tester.pumpAndSettle();
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(tester.takeException());
}

TEST_F(RefreshTest, StartedFromCodeThroughTheKey) {
  tester.pumpView(list(30));
  engine::Future<void> done = refresh.currentState()->show();
  settleSnap();
  ASSERT_EQ(refreshes, 1);
  EXPECT_TRUE(spinning());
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
  pull(250);  // starts on the inner list
  tester.pumpAndSettle();
  EXPECT_EQ(refreshes, 0);
}

TEST(CollapsingHeader, ShrinksWithTheScrollAndStaysPinned) {
  ViewTester tester;
  ScrollController scroll;
  std::vector<double> heights;
  tester.pumpView(CustomScrollView{
      .controller = &scroll,
      .slivers = {SliverCollapsingHeader{.minExtent = 56,
                                         .maxExtent = 320,
                                         .builder = [&](BuildContext&, double h) -> ViewRef {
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
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("header"))).height, 220);
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))).top, 220);
  scroll.jumpTo(1000);
  tester.pump();
  EXPECT_EQ(tester.rectOf(find::byKey(Key("header"))), Rect::fromLTWH(0, 0, 800, 56));
  EXPECT_DOUBLE_EQ(heights.back(), 56);
  // The content slides under the pinned header.
  const Rect row = tester.rectOf(find::byKey(Key(7)));
  EXPECT_EQ(row.top, 320 + 700 - 1000);
}

}  // namespace
}  // namespace toolkit
