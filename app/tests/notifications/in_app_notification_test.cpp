// The in-app banner: where it stands, how long it stays, and what taps and
// swipes do to it.
#include "notifications/in_app_notification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "services/utils/text.h"
#include "support/shell_test.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using toolkit::find::byKey;

const toolkit::Key kCard = probeKey("notification_banner.card");
constexpr engine::Duration kFrame = 16ms;

class InAppNotificationTest : public testing::ShellTest {
 protected:
  void showBanner(std::string title = "Ann Lee", std::string body = "Liked your quib") {
    showInAppNotification({.title = std::move(title), .body = std::move(body), .onTap = [this] { ++taps; }});
    tester.pump();
  }
  std::size_t banners() const { return tester.count(byKey(kCard)); }
  toolkit::Rect card() const { return tester.rectOf(byKey(kCard)); }

  int taps = 0;
};

struct PlacementCase {
  const char* name;
  toolkit::Size window;
  double topInset;
  const char* language;
  double left;   // from the window's left edge
  double right;  // from the window's right edge
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class InAppNotificationPlacementTest : public InAppNotificationTest,
                                       public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InAppNotificationPlacementTest, StandsBesideTheSideBarOnlyInTheWideLayout) {
  const PlacementCase& c = GetParam();
  language = c.language;
  tester.setWindowSize(c.window);
  tester.setPadding(toolkit::EdgeInsets{.top = c.topInset});
  open("/feed");
  showBanner();
  tester.pump(kBannerSlide);
  const toolkit::Rect at = card();
  EXPECT_DOUBLE_EQ(at.left, c.left);
  EXPECT_DOUBLE_EQ(c.window.width - at.right, c.right);
  EXPECT_DOUBLE_EQ(at.top, c.topInset + 8);
}

INSTANTIATE_TEST_SUITE_P(Windows, InAppNotificationPlacementTest,
                         ::testing::Values(PlacementCase{"wide_1280x720", {1280, 720}, 0, "en", 276, 12},
                                           PlacementCase{"narrow_800x720", {800, 720}, 0, "en", 12, 12},
                                           PlacementCase{"just_wide_900x600", {900, 600}, 0, "en", 276, 12},
                                           PlacementCase{"just_narrow_899x600", {899, 600}, 0, "en", 12, 12},
                                           PlacementCase{"square_1000", {1000, 1000}, 0, "en", 12, 12},
                                           PlacementCase{"compact_with_top_inset", {430, 900}, 24, "en", 12, 12},
                                           PlacementCase{"wide_right_to_left", {1280, 720}, 0, "ar", 12, 276}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InAppNotificationTest, SlidesInStaysFourSecondsAndSlidesAway) {
  open("/feed");
  showBanner();
  const double height = card().height();
  EXPECT_NEAR(card().top, 8 - 1.4 * height, 0.5) << "starts 1.4 heights above its place";
  tester.pump(kBannerSlide / 2);
  EXPECT_GT(card().top, 8 - 0.7 * height) << "eases out: past half way at half time";
  EXPECT_LT(card().top, 8);
  tester.pump(kBannerSlide / 2);
  EXPECT_DOUBLE_EQ(card().top, 8);

  tester.pump(kBannerStay - kBannerSlide - kFrame);
  EXPECT_DOUBLE_EQ(card().top, 8) << "still in place just before 4 s";
  tester.pump(kFrame);
  tester.pump(kBannerSlide / 2);
  ASSERT_EQ(banners(), 1u);
  EXPECT_LT(card().top, 8) << "sliding away";
  EXPECT_GT(card().top, 8 - 0.7 * height) << "eases in: not yet half way at half time";
  tester.pump(kBannerSlide / 2);
  tester.pump();
  EXPECT_EQ(banners(), 0u) << "gone 280 ms after it started to leave";
  EXPECT_EQ(taps, 0);
}

TEST_F(InAppNotificationTest, ATapRunsTheActionOnceAndSlidesAway) {
  open("/feed");
  showBanner();
  tester.pump(kBannerSlide);
  tester.tap(byKey(kCard));
  tester.pump();
  EXPECT_EQ(taps, 1);
  tester.pump(kBannerSlide / 2);
  EXPECT_EQ(banners(), 1u) << "slides away";
  EXPECT_LT(card().top, 8);
  tester.pump(kBannerSlide / 2);
  tester.pump();
  EXPECT_EQ(banners(), 0u);
  tester.pump(kBannerStay);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(InAppNotificationTest, ATapWhileItSlidesAwayRunsTheActionAndTheSlideGoesOn) {
  open("/feed");
  showBanner();
  tester.pump(kBannerSlide);
  tester.pump(kBannerStay - kBannerSlide);
  tester.pump(kBannerSlide / 2);
  ASSERT_EQ(banners(), 1u);
  ASSERT_LT(card().top, 8) << "closing";
  tester.tapAt(card().center());
  tester.pump();
  EXPECT_EQ(taps, 1);
  tester.pump(kBannerSlide / 2);
  tester.pump();
  EXPECT_EQ(banners(), 0u) << "the slide that had begun ends on time; no second one";
}

TEST_F(InAppNotificationTest, ASwipeUpRemovesItAtOnce) {
  open("/feed");
  showBanner();
  tester.pump(kBannerSlide);
  tester.fling(byKey(kCard), {0, -40}, 1500);
  tester.pump();
  tester.pump(200ms);
  tester.pump();
  EXPECT_EQ(banners(), 0u) << "without the 280 ms closing slide";
  EXPECT_EQ(taps, 0);
  tester.pump(kBannerStay);
  EXPECT_TRUE(uncaught.empty()) << "the 4 s close finds nothing to do";
}

TEST_F(InAppNotificationTest, ASmallDragDownOrUpLeavesItInPlace) {
  open("/feed");
  showBanner();
  tester.pump(kBannerSlide);
  auto gesture = tester.startGesture(card().center());
  for (int i = 0; i < 4; ++i) {
    tester.pump(50ms);
    gesture.moveBy({0, -5});
  }
  tester.pump(200ms);
  gesture.up();
  tester.pump();
  tester.pump(300ms);
  EXPECT_EQ(banners(), 1u);
  EXPECT_DOUBLE_EQ(card().top, 8);
  EXPECT_EQ(taps, 0);
}

TEST_F(InAppNotificationTest, ASecondBannerLiesOnTopOfTheFirst) {
  open("/feed");
  showBanner("First", "one");
  int secondTaps = 0;
  showInAppNotification({.title = "Second", .body = "two", .onTap = [&] { ++secondTaps; }});
  tester.pump();
  tester.pump(kBannerSlide);
  ASSERT_EQ(banners(), 2u);
  const auto first = toolkit::find::text(isolateDirection("First"));
  const auto second = toolkit::find::text(isolateDirection("Second"));
  EXPECT_EQ(tester.rectOf(first).top, tester.rectOf(second).top) << "at the same place";
  tester.tapAt(tester.centerOf(second));
  tester.pump();
  EXPECT_EQ(secondTaps, 1);
  EXPECT_EQ(taps, 0) << "the one on top takes the tap";
}

TEST_F(InAppNotificationTest, ItShowsAboveAnOpenSheet) {
  open("/feed");
  toolkit::NavigatorState* root = rootNavigatorKey().currentState();
  ASSERT_NE(root, nullptr);
  auto sheet = toolkit::showModalBottomSheet(
      root->context(), [](toolkit::BuildContext&) -> toolkit::ViewRef { return toolkit::SizedBox{.height = 880}; });
  tester.pump(1s);
  showBanner();
  tester.pump(kBannerSlide);
  tester.tap(byKey(kCard));
  tester.pump();
  EXPECT_EQ(taps, 1) << "the sheet's barrier is below the banner";
  EXPECT_FALSE(sheet.isCompleted()) << "the sheet stays open";
}

TEST_F(InAppNotificationTest, AnEmptyBodyLeavesTheTitleAlone) {
  open("/feed");
  showBanner("Ann Lee", "");
  tester.pump(kBannerSlide);
  EXPECT_EQ(tester.count(toolkit::find::byType<toolkit::Text>().within(byKey(kCard))), 1u);
  showBanner("Bob", "Started following you");
  EXPECT_EQ(tester.count(toolkit::find::byType<toolkit::Text>().within(byKey(kCard))), 3u);
}

TEST_F(InAppNotificationTest, LongTextsAreCutToTheirLines) {
  tester.setWindowSize(testing::kCompactWindow);
  open("/feed");
  const std::string longText(400, 'w');
  showBanner(longText, longText + " " + longText);
  tester.pump(kBannerSlide);
  const toolkit::Rect title = tester.rectOf(toolkit::find::text(isolateDirection(longText)));
  EXPECT_LT(title.height(), 15 * 2) << "one line";
  EXPECT_LE(card().right, testing::kCompactWindow.width - 12);
}

TEST_F(InAppNotificationTest, WithoutTheAppOnScreenNothingShows) {
  showBanner();
  EXPECT_EQ(banners(), 0u);
  EXPECT_TRUE(uncaught.empty());
}

}  // namespace
}  // namespace quibs
