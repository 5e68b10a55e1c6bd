/*
 * Tests the alert raised by showAlert: where its card sits for each window shape, top inset and
 * text direction, how it looks, how long it stays, how a newer alert takes its place, which
 * overlay it joins and what assistive technology receives. Each test opens a one-page shell at
 * /feed through openAt, then raises alerts from the page text's context with alert(). The future
 * showAlert returns is what the timing tests watch, since it completes when that alert's own time
 * is over.
 */
#include "kit/alert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kit/glass.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "support/screen_test.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// The shell's builder hands back its child unchanged, so the screen holds only the "page" text.
// That text still sits under the shell's navigator rather than the root one, which the overlay
// tests rely on.
std::vector<RouteBase> shellWithOnePage() {
  return {ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                     .routes = {GoRoute{.path = "/feed", .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                                          return Text{.text = "page"};
                                        }}}}};
}

class AlertTest : public testing::ScreenTest {
 protected:
  // Window size and padding are set before openPath so the first layout already uses them. The
  // padding carries the top inset for the placement cases.
  void openAt(Size window, EdgeInsets padding = {}) {
    tester.setWindowSize(window);
    tester.setPadding(padding);
    openPath(shellWithOnePage(), "/feed");
  }
  BuildContext& page() { return tester.findOne(find::text("page")); }
  // The single pump puts the card on screen before any check. The future is returned so a test can
  // see when this alert ended.
  engine::Future<void> alert(const std::string& message, engine::Duration duration = kAlertDuration) {
    auto done = showAlert(page(), AppIcons::check, message, duration);
    tester.pump();
    return done;
  }
  bool shows(const std::string& message) const { return tester.exists(find::text(message)); }
};

// Given this window, top inset and language, the card sits here (left and
// right: its distances from the window's edges).
struct PlacementCase {
  const char* name;
  Size window;
  double topInset;
  const char* language;
  double left;
  double top;
  double right;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class AlertPlacementTest : public AlertTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AlertPlacementTest, SitsBesideTheSideBarOrBelowTheTopBar) {
  const PlacementCase& c = GetParam();
  language = c.language;
  openAt(c.window, EdgeInsets{.top = c.topInset});
  auto done = alert("Saved");
  const Rect card = tester.rectOf(find::byType<Alert>());
  EXPECT_DOUBLE_EQ(card.left, c.left);
  EXPECT_DOUBLE_EQ(card.top, c.top);
  // right is a distance from the window's right edge, so for the wide case the card's right is
  // expected at 1000 - 16 = 984.
  EXPECT_DOUBLE_EQ(card.right, c.window.width - c.right);
}

// As the cases read, a window at least 900 wide and wider than tall puts the card 280 from the
// start edge and 16 from the top. Any other shape gives 16 on both sides and 72 from the top, and
// the inset adds on, so 30 makes 46 or 102. 900x899 still takes the side-bar place, while 899x500
// and the 1000x1000 square do not. Right to left swaps 280 and 16 between the sides.
INSTANTIATE_TEST_SUITE_P(Windows, AlertPlacementTest,
                         ::testing::Values(PlacementCase{"wide", {1000, 800}, 0, "en", 280, 16, 16},
                                           PlacementCase{"wide_with_inset", {1000, 800}, 30, "en", 280, 46, 16},
                                           PlacementCase{"tall", {800, 1000}, 0, "en", 16, 72, 16},
                                           PlacementCase{"tall_with_inset", {800, 1000}, 30, "en", 16, 102, 16},
                                           PlacementCase{"exactly_900_wide", {900, 899}, 0, "en", 280, 16, 16},
                                           PlacementCase{"narrower_than_900", {899, 500}, 0, "en", 16, 72, 16},
                                           PlacementCase{"square", {1000, 1000}, 0, "en", 16, 72, 16},
                                           PlacementCase{"wide_right_to_left", {1000, 800}, 0, "ar", 16, 16, 280},
                                           PlacementCase{"tall_right_to_left", {800, 1000}, 0, "ar", 16, 72, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text uses the theme's secondary colour at size 16 and weight 600 with no line limit, so the
// long message wraps past 30 high. The icon shares that colour, and the card is opaque regular
// glass with the large radius.
TEST_F(AlertTest, ShowsTheIconAndTheMessageOnOpaqueGlass) {
  openAt(testing::kCompactWindow);
  auto done = alert("A notice long enough to need more than one line in a compact window");
  const Text& text = tester.viewOf<Text>(find::textContaining("A notice"));
  const Color ink = Theme::of(page()).colorScheme.secondary;
  EXPECT_EQ(text.style.color, ink);
  EXPECT_EQ(text.style.fontSize, 16);
  EXPECT_EQ(text.style.fontWeight, FontWeight::w600);
  EXPECT_EQ(text.maxLines, std::nullopt) << "as many lines as it needs";
  EXPECT_GT(tester.sizeOf(find::textContaining("A notice")).height, 30) << "wrapped";
  EXPECT_EQ(tester.viewOf<Icon>(find::byType<Icon>()).color, ink);
  const LiquidGlass& glass = tester.viewOf<LiquidGlass>(find::byType<LiquidGlass>());
  EXPECT_TRUE(glass.opaque);
  EXPECT_EQ(glass.variant, GlassVariant::regular);
  EXPECT_EQ(glass.borderRadius, AppStyle::borderL);
}

// With the default duration the card is still there and the future pending at 2499 ms, and both
// change at exactly 2500 ms.
TEST_F(AlertTest, GoesAfterItsDurationAndCompletesThen) {
  openAt(testing::kCompactWindow);
  auto done = alert("Saved");
  tester.pump(2499ms);
  EXPECT_TRUE(shows("Saved"));
  EXPECT_FALSE(done.isCompleted());
  tester.pump(1ms);
  EXPECT_FALSE(shows("Saved"));
  EXPECT_TRUE(done.isCompleted());
}

// 1000 ms plus 900 us is cut to 1000 ms, so the card goes after 999 + 1 ms instead of lingering
// the extra 900 us.
TEST_F(AlertTest, TheDurationCountsInWholeMilliseconds) {
  openAt(testing::kCompactWindow);
  auto done = alert("Speed 1.5", 1000ms + 900us);
  tester.pump(999ms);
  EXPECT_TRUE(shows("Speed 1.5"));
  tester.pump(1ms);
  EXPECT_FALSE(shows("Speed 1.5"));
}

// Traced in time, First shows at 0 and Second replaces it at once at 1 s. First's future is
// complete at 2.5 s while Second stays. Third replaces Second at 3 s, Second's future completes at
// 3.5 s, its own 2.5 s after showing, and Third goes at 5.5 s.
TEST_F(AlertTest, ANewerAlertReplacesTheOneOnScreenAndKeepsItsFullTime) {
  openAt(testing::kCompactWindow);
  auto first = alert("First");
  tester.pump(1s);
  auto second = alert("Second");
  EXPECT_FALSE(shows("First")) << "gone as soon as the second shows";
  EXPECT_TRUE(shows("Second"));
  EXPECT_EQ(tester.count(find::byType<Alert>()), 1u);

  tester.pump(1500ms);  // the first one's time is over
  EXPECT_TRUE(first.isCompleted());
  EXPECT_TRUE(shows("Second")) << "the first one's timer leaves the second alone";
  EXPECT_FALSE(second.isCompleted());

  tester.pump(500ms);
  auto third = alert("Third");
  EXPECT_FALSE(shows("Second")) << "the second still held the slot";
  EXPECT_EQ(tester.count(find::byType<Alert>()), 1u);
  tester.pump(500ms);  // the second one's time is over
  EXPECT_TRUE(second.isCompleted());
  EXPECT_TRUE(shows("Third"));
  tester.pump(2s);
  EXPECT_FALSE(shows("Third"));
  EXPECT_TRUE(third.isCompleted());
}

TEST_F(AlertTest, FromAScreenItGoesIntoTheShellsOverlayBelowOpenSheets) {
  openAt(testing::kCompactWindow);
  auto done = alert("From the page");
  EXPECT_EQ(&Navigator::of(tester.findOne(find::byType<Alert>())), &Navigator::of(page()))
      << "the shell's navigator's overlay";
  EXPECT_NE(&Navigator::of(page()), rootNavigatorKey().currentState());
}

// The alert is raised from inside a sheet opened with showAppModal and is expected in the root
// navigator's overlay. The tap at the card's centre then checks that the card lies above the
// sheet's barrier, with the sheet staying open taken as the sign.
TEST_F(AlertTest, FromInsideASheetItGoesIntoTheRootOverlayAboveIt) {
  openAt(testing::kCompactWindow);
  auto closed = showAppModal(page(), [](BuildContext&) -> ViewRef { return Text{.text = "sheet"}; });
  tester.pumpAndSettle();
  auto done = showAlert(tester.findOne(find::text("sheet")), AppIcons::check, "From the sheet");
  tester.pump();
  EXPECT_EQ(&Navigator::of(tester.findOne(find::byType<Alert>())), rootNavigatorKey().currentState());
  // Above the sheet and its barrier: the card is what a tap on it reaches.
  const Offset at = tester.centerOf(find::byType<Alert>());
  tester.tapAt(at);
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("sheet"))) << "the tap hit the card, not the barrier";
}

// A bare view shown without the router has no overlay to join, so nothing appears and the future
// is already complete after one pump.
TEST_F(AlertTest, WithoutAnOverlayNothingShowsAndItCompletesAtOnce) {
  show(Text{.text = "bare"});
  auto done = showAlert(tester.findOne(find::text("bare")), AppIcons::check, "Nowhere");
  tester.pump();
  EXPECT_FALSE(shows("Nowhere"));
  EXPECT_TRUE(done.isCompleted());
}

// To assistive technology an alert is read out as it appears, in the
// interface's direction (the "audio cannot play" notice is one), and its
// card is an alert node while it shows; with nobody listening nothing is
// kept for later.
TEST_F(AlertTest, IsReadOutAsItAppearsAndIsAnAlertNodeWhileItShows) {
  // For each language, semantics is switched on before the app opens. The alert then yields
  // exactly one announcement, with a direction that follows the language, and an alert-role node
  // that kAlertDuration plus settling removes. Semantics is switched off at the end of each pass,
  // so the last part starts with nobody listening.
  for (const char* spoken : {"en", "ar"}) {
    SCOPED_TRACE(spoken);
    language = spoken;
    tester.platform().setSemanticsEnabled(true);
    openAt(testing::kCompactWindow);
    auto done = alert("Audio cannot play");
    const engine::SemanticsUpdate& update = tester.platform().lastSemanticsUpdate();
    ASSERT_EQ(update.announcements.size(), 1u);
    EXPECT_EQ(update.announcements[0].text, "Audio cannot play");
    EXPECT_EQ(update.announcements[0].direction, std::string(spoken) == "ar"
                                                     ? engine::SemanticsTextDirection::rightToLeft
                                                     : engine::SemanticsTextDirection::leftToRight);
    semantics::only(tester.platform().semanticsTree(), SemanticsRole::alert, "Audio cannot play");
    tester.pump(kAlertDuration);
    tester.pumpAndSettle();
    EXPECT_TRUE(
        semantics::findAll(tester.platform().semanticsTree(), SemanticsRole::alert, "Audio cannot play").empty());
    tester.platform().setSemanticsEnabled(false);
  }
  // An alert raised while semantics is off is not announced later. Enabling semantics and pumping
  // brings an update newer than the count taken here, and that update carries no announcements.
  const auto updates = tester.platform().semanticsUpdates();
  auto unheard = alert("Nobody listens");
  tester.platform().setSemanticsEnabled(true);
  tester.pump();
  EXPECT_GT(tester.platform().semanticsUpdates(), updates);
  EXPECT_TRUE(tester.platform().lastSemanticsUpdate().announcements.empty());
}

}  // namespace
}  // namespace quibs
