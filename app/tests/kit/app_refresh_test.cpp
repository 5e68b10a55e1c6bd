// AppRefresh and AppRefreshMessage: where the spinner comes from, its
// stroke and colour, a pull that refreshes until the future completes, a
// refresh started through the handle, nested lists not pulling, and a
// message that can be pulled anywhere though nothing overflows.
#include "kit/app_refresh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/async/future.h"
#include "kit/empty_state.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/global_key.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/refresh_indicator.h"

namespace quibs {
namespace {

using namespace toolkit;
using std::chrono::milliseconds;

// onRefresh() counts each call and parks a fresh Completer in pending, so a refresh keeps running
// until finish() completes that future.
class AppRefreshTest : public testing::UiKitTest {
 protected:
  std::function<engine::Future<void>()> onRefresh() {
    return [this] {
      ++refreshes;
      // emplace replaces any earlier completer, so only the latest refresh can be finished.
      pending.emplace();
      return pending->future();
    };
  }
  // The optional inner view goes first, above rows 50 high. Always-scrollable physics lets even a
  // three-row list be pulled.
  ViewRef list(int rows, ViewRef inner = nullptr) {
    std::vector<ViewRef> children;
    if (inner) children.push_back(inner);
    for (int i = 0; i < rows; ++i) children.push_back(SizedBox{.height = 50, .child = Text{.text = "row"}});
    return ListView{.physics = ScrollPhysics::alwaysScrollable(), .children = children};
  }
  // A touch pull down of `by` from `from`, released.
  void pull(Offset from, double by) {
    // Ten equal moves make up the drag. The pumps after release give the indicator frames to start
    // its refresh before the caller checks.
    auto g = tester.startGesture(from);
    for (int i = 1; i <= 10; ++i) g.moveBy({0, by / 10});
    tester.pump();
    g.up();
    tester.pump();
    tester.pump(milliseconds(200));
    tester.pump();
  }
  bool spinning() const { return tester.exists(find::byType<CircularProgressIndicator>()); }
  // This needs a refresh to have begun, since pending must hold a completer. The two half-second
  // pumps give the spinner time to leave.
  void finish() {
    pending->complete();
    tester.pump();
    tester.pump(milliseconds(500));
    tester.pump(milliseconds(500));
  }

  int refreshes = 0;
  std::optional<engine::Completer<void>> pending;
};

TEST_F(AppRefreshTest, EdgeOffsetIsTheTopInsetUnlessGiven) {
  struct Case {
    const char* name;
    std::optional<double> given;
    double expected;
  };
  // A given zero stays zero rather than falling back to the 24 top inset, so only an absent value
  // uses the inset.
  const Case cases[] = {{"none: the top inset", std::nullopt, 24}, {"given", 80, 80}, {"given zero", 0, 0}};
  tester.setPadding({.top = 24});
  for (const auto& c : cases) {
    show(AppRefresh{.onRefresh = onRefresh(), .edgeOffset = c.given, .child = list(3)});
    const RefreshIndicator& indicator = tester.viewOf<RefreshIndicator>(find::byType<RefreshIndicator>());
    EXPECT_EQ(indicator.edgeOffset, c.expected) << c.name;
    EXPECT_EQ(indicator.strokeWidth, 2.5) << c.name;
    EXPECT_FALSE(indicator.color.has_value()) << c.name << ": the theme's progress colour";
    EXPECT_FALSE(indicator.notificationPredicate) << c.name << ": only the child's own scroll view";
  }
}

TEST_F(AppRefreshTest, APullRefreshesUntilTheFutureCompletes) {
  // Thirty 50-high rows overflow the window, so a 500 drag from y 200 pulls a real scroll view and
  // starts exactly one refresh.
  show(AppRefresh{.onRefresh = onRefresh(), .child = list(30)});
  pull({200, 200}, 500);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(spinning());
  const auto& spinner = tester.viewOf<CircularProgressIndicator>(find::byType<CircularProgressIndicator>());
  EXPECT_EQ(spinner.strokeWidth, 2.5);
  tester.capturePng(picturePath("app_refresh_spinning_light"));
  finish();
  EXPECT_FALSE(spinning());
}

TEST_F(AppRefreshTest, TheHandleStartsARefreshWithTheSpinner) {
  // The GlobalKey reaches the RefreshIndicatorState, whose show() starts a refresh without any
  // gesture. Its future completes only after finish() completes the test's own.
  GlobalKey<RefreshIndicatorState> handle;
  show(AppRefresh{.onRefresh = onRefresh(), .child = list(3), .key = handle});
  ASSERT_NE(handle.currentState(), nullptr);
  auto done = handle.currentState()->show();
  tester.pump();
  tester.pump(milliseconds(200));
  tester.pump();
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(spinning());
  finish();
  EXPECT_TRUE(done.isCompleted());
}

TEST_F(AppRefreshTest, ANestedListDoesNotPull) {
  // The inner list, 300 high, sits at the top of the outer one, so a pull at y 100 lands on it. No
  // refresh follows, because the indicator heeds only the child's own scroll view.
  show(AppRefresh{.onRefresh = onRefresh(), .child = list(30, SizedBox{.height = 300, .child = list(30)})});
  pull({200, 100}, 500);  // on the inner list, at its top
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(spinning());
}

TEST_F(AppRefreshTest, AMessageCanBePulledAnywhereOnATallScreen) {
  // Pulls near the top, the middle and the bottom of the screen each start one refresh. Meanwhile
  // the message stays centred at about (215, 450).
  for (const double y : {60.0, 450.0, 820.0}) {
    refreshes = 0;
    show(AppRefreshMessage{.onRefresh = onRefresh(), .child = Text{.text = "Nothing here yet"}});
    // Centred in the whole height.
    EXPECT_NEAR(tester.centerOf(find::text("Nothing here yet")).y, 450, 1) << y;
    EXPECT_NEAR(tester.centerOf(find::text("Nothing here yet")).x, 215, 1) << y;
    pull({200, y}, 500);
    EXPECT_EQ(refreshes, 1) << "pulled from " << y;
    finish();
  }
}

TEST_F(AppRefreshTest, AMessageTallerThanTheScreenScrollsAndStillPulls) {
  // A 430x300 window is shorter than the empty state, which then has to scroll. The given
  // edgeOffset of 12 reaches AppRefresh unchanged.
  tester.setWindowSize({430, 300});
  show(AppRefreshMessage{.onRefresh = onRefresh(),
                         .edgeOffset = 12,
                         .child = AppEmptyState{.icon = IconData{.codePoint = 0xe5d5},
                                                .title = "Nothing here",
                                                .message = "Pull down to look again. Quibs you follow show here.",
                                                .actionLabel = "Reload",
                                                .onAction = [] {}}});
  EXPECT_EQ(tester.viewOf<AppRefresh>(find::byType<AppRefresh>()).edgeOffset, std::optional<double>(12));
  pull({200, 150}, 300);
  EXPECT_EQ(refreshes, 1);
  finish();
}

TEST_F(AppRefreshTest, PicturesOfTheMessageSpinningInLightAndDark) {
  // The counter resets on each pass, and each picture is taken while the pull's refresh is still
  // running, before finish().
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    brightness = b;
    refreshes = 0;
    show(AppRefreshMessage{.onRefresh = onRefresh(),
                           .child = AppEmptyState{.icon = IconData{.codePoint = 0xe7fd},
                                                  .title = "No quibs yet",
                                                  .message = "Follow people to see their quibs here",
                                                  .actionLabel = "Reload",
                                                  .onAction = [] {}}});
    pull({200, 300}, 500);
    tester.capturePng(picturePath(std::string("app_refresh_message_") + (b == Brightness::dark ? "dark" : "light")));
    finish();
  }
}

}  // namespace
}  // namespace quibs
