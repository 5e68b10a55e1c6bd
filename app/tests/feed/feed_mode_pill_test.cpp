/*
 * Screen tests for the feed mode pill. Unless the user is signed in and the controller's
 * hasSubscriptions is true, the pill reads "Feed" with no arrow and opens no menu, and without
 * alwaysShow it takes no space at all. When eligible it shows the current mode's label with an
 * expand arrow and opens a menu of the three modes, marking the current one. The fixture routes a
 * page with the pill at /feed and reaches the controller through services->feedMode. Menu entries
 * are found as the last match in tree order. Choosing an entry is checked through the mode, its
 * listeners and the settings store.
 */
#include "feed/feed_mode_pill.h"

#include <gtest/gtest.h>

#include "engine/store/preferences.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

class FeedModePillTest : public testing::ScreenTest {
 protected:
  // Tests set its values directly to put the pill into a given state before or after it is shown.
  FeedModeController& modes() const { return *services->feedMode; }

  // The pill at the top of a routed page (the menu opens in its overlay).
  void showPill(bool alwaysShow) {
    // Align lets the pill take its own size, so sizeOf("pill") measures the pill rather than the
    // whole page.
    openPath({GoRoute{.path = "/feed",
                      .builder = [alwaysShow](BuildContext&, const RouterState&) -> ViewRef {
                        return Align{.alignment = Alignment::topCenter(),
                                     .child = FeedModePill{.alwaysShow = alwaysShow, .key = "pill"}};
                      }}},
             "/feed");
  }
  // Eligibility needs both a session and the flag; the pump rebuilds the pill after the flag
  // changes.
  void becomeEligible() {
    signIn();
    modes().hasSubscriptions.set(true);
    tester.pump();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  static Finder exactly(Node* node) {
    // Turns a node found earlier back into a finder by identity; a null node matches nothing.
    return find::byPredicate("that node", [node](const Node& n) { return &n == node; });
  }
  // The last match in tree order: with the menu open, its entry rather than
  // the pill (the menu lies in the overlay above the page).
  Finder lastOf(const Finder& finder) const {
    const auto all = tester.findAll(finder);
    // With no match this yields the null finder instead of calling back() on an empty list, so a
    // later lookup fails the test rather than crashing.
    return exactly(all.empty() ? nullptr : all.back());
  }
  bool showsArrow() const {
    return tester.exists(find::byPredicate("expand arrow", [](const Node& n) {
      const Icon* icon = n.view()->as<Icon>();
      // Compares code points, so any Icon drawing the expand_more glyph counts as the arrow.
      return icon && icon->icon.codePoint == AppIcons::expand_more.codePoint;
    }));
  }
  void tapPill() {
    // pumpAndSettle lets the menu finish opening, or shows that nothing opened.
    tester.tap(find::byKey(probeKey("feed_mode.pill")));
    tester.pumpAndSettle();
  }
  // The icon beside a menu entry.
  std::uint32_t entryIcon(const std::string& label) const {
    // Picks the first Icon whose center lies within 4 pixels vertically of the label's center, and
    // returns 0 when none does. The label must match a single text, which is why the current mode,
    // whose label is also on the pill, is not looked up this way.
    const double y = tester.rectOf(find::text(label)).center().y;
    for (Node* node : tester.findAll(find::byType<Icon>())) {
      const Icon& icon = *node->view()->as<Icon>();
      const Rect rect = tester.rectOf(exactly(node));
      if (std::abs(rect.center().y - y) < 4) return icon.icon.codePoint;
    }
    return 0;
  }
};

// Given this session and this flag, the pill shows this.
struct NotEligibleCase {
  const char* name;
  bool signedIn;
  bool hasSubscriptions;
};

// Gives gtest the case name to print in failure messages.
void PrintTo(const NotEligibleCase& c, std::ostream* out) { *out << c.name; }

class FeedModePillNotEligibleTest : public FeedModePillTest, public ::testing::WithParamInterface<NotEligibleCase> {};

TEST_P(FeedModePillNotEligibleTest, ThePlainPillReadsFeedAndOffersNothing) {
  // Each case lacks a session, the flag, or both; a flag left set while signed out is still not
  // enough.
  if (GetParam().signedIn) signIn();
  modes().hasSubscriptions.set(GetParam().hasSubscriptions);
  showPill(/*alwaysShow=*/true);
  EXPECT_TRUE(shows("Feed"));
  EXPECT_FALSE(showsArrow());
  tapPill();
  EXPECT_FALSE(shows("Subscriptions")) << "no menu";
  // The tap changed nothing: the mode stays at its default.
  EXPECT_EQ(modes().mode.value(), FeedMode::mixed);
}

TEST_P(FeedModePillNotEligibleTest, WithoutAlwaysShowThereIsNothing) {
  if (GetParam().signedIn) signIn();
  modes().hasSubscriptions.set(GetParam().hasSubscriptions);
  showPill(/*alwaysShow=*/false);
  EXPECT_FALSE(shows("Feed"));
  EXPECT_FALSE(tester.exists(find::byType<LiquidGlass>()));
  // Not eligible and not always shown: no label, no glass background and a zero-sized pill.
  EXPECT_EQ(tester.sizeOf(find::byKey("pill")), (Size{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Sessions, FeedModePillNotEligibleTest,
                         ::testing::Values(NotEligibleCase{"signed_out", false, false},
                                           NotEligibleCase{"signed_out_with_flag_left_over", false, true},
                                           NotEligibleCase{"signed_in_before_the_first_page", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedModePillTest, TheStoredModeIsTheLabelEvenBeforeTheMenuIsOffered) {
  // The mode is set before the page is shown, but the label follows eligibility, so it still reads
  // Feed until becomeEligible.
  modes().mode.set(FeedMode::recommendations);
  showPill(/*alwaysShow=*/true);
  EXPECT_TRUE(shows("Feed")) << "not eligible: always the mixed label";
  becomeEligible();
  EXPECT_TRUE(shows("Recommendations"));
  EXPECT_TRUE(showsArrow());
  EXPECT_FALSE(shows("Feed"));
}

TEST_F(FeedModePillTest, TheMenuListsTheModesWithTheCurrentOneMarked) {
  modes().mode.set(FeedMode::subscriptions);
  showPill(/*alwaysShow=*/false);
  becomeEligible();
  tapPill();
  const std::vector<std::string> labels = {"Feed", "Subscriptions", "Recommendations"};
  std::vector<double> tops;
  // lastOf takes the menu entry rather than the pill's label, which matters for Subscriptions,
  // shown in both; rising tops mean the menu order is mixed, subscriptions, recommendations.
  for (const auto& label : labels) tops.push_back(tester.rectOf(lastOf(find::text(label))).top);
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << "mixed, subscriptions, recommendations";
  // Only the two entries that aren't current are checked here, since Subscriptions has two texts
  // and carries the check mark instead of its icon.
  EXPECT_EQ(entryIcon("Feed"), AppIcons::dynamic_feed.codePoint);
  EXPECT_EQ(entryIcon("Recommendations"), AppIcons::auto_awesome.codePoint);
  EXPECT_EQ(tester.count(find::text("Subscriptions")), 2u) << "the pill and the entry";
  // The entry of the present mode carries the mark instead of its icon.
  bool marked = false;
  for (Node* node : tester.findAll(find::byType<Icon>()))
    marked |= node->view()->as<Icon>()->icon.codePoint == AppIcons::check.codePoint;
  EXPECT_TRUE(marked);
  // The last glass in tree order is the menu panel, which is 240 wide.
  EXPECT_DOUBLE_EQ(tester.rectOf(lastOf(find::byType<LiquidGlass>())).width(), 240);
}

// Given the entry chosen, the mode, the stored preference and the label
// become this.
struct ChooseCase {
  const char* name;
  const char* entry;
  FeedMode mode;
  const char* stored;  // null: nothing written
};

void PrintTo(const ChooseCase& c, std::ostream* out) { *out << c.name; }

class FeedModePillChooseTest : public FeedModePillTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(FeedModePillChooseTest, ChoosingAnEntrySetsAndStoresTheMode) {
  showPill(/*alwaysShow=*/true);
  becomeEligible();
  tapPill();
  int told = 0;
  auto listener = modes().mode.addListener([&] { ++told; });
  // The last match is the menu entry, not the pill's own label.
  tester.tap(lastOf(find::text(GetParam().entry)));
  tester.pumpAndSettle();
  // Waits for the stored name only when a write is expected; choosing the present mode writes
  // nothing to wait for.
  tester.runUntil([&] { return !GetParam().stored || settingsStore()->getString("feed_mode").has_value(); });
  // The choice goes to disk in the background and the folder goes with the
  // test: a write of our own completes once every earlier one has landed.
  auto flushed = settingsStore()->setBool("test_flush", true);
  tester.runUntil([&] { return flushed.isCompleted(); });
  EXPECT_EQ(modes().mode.value(), GetParam().mode);
  // One notification for a new mode, none for picking mixed, which is already current.
  EXPECT_EQ(told, GetParam().stored ? 1 : 0);
  if (GetParam().stored) {
    EXPECT_EQ(settingsStore()->getString("feed_mode"), GetParam().stored);
  } else {
    EXPECT_FALSE(settingsStore()->contains("feed_mode"));
  }
  tester.pump();
  // Only one text is left, so the menu has closed and the pill now shows the chosen label.
  EXPECT_EQ(tester.count(find::text(GetParam().entry)), 1u) << "the menu closed and the pill reads the mode";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FeedModePillChooseTest,
    ::testing::Values(ChooseCase{"subscriptions", "Subscriptions", FeedMode::subscriptions, "subscriptions"},
                      ChooseCase{"recommendations", "Recommendations", FeedMode::recommendations, "recommendations"},
                      ChooseCase{"the_present_mode", "Feed", FeedMode::mixed, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedModePillTest, TheKeyboardOpensTheMenu) {
  showPill(/*alwaysShow=*/true);
  becomeEligible();
  // Tab moves focus onto the pill and Enter opens it the way a tap does.
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::enter);
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("Recommendations"));
  // Recommendations is not the current mode, so its only text is the menu entry, and it goes away
  // once Escape closes the menu.
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  EXPECT_FALSE(shows("Recommendations"));
}

TEST_F(FeedModePillTest, SigningOutOrLosingSubscriptionsTakesTheMenuAway) {
  modes().mode.set(FeedMode::subscriptions);
  showPill(/*alwaysShow=*/true);
  becomeEligible();
  EXPECT_TRUE(shows("Subscriptions"));
  modes().hasSubscriptions.set(false);
  tester.pump();
  EXPECT_TRUE(shows("Feed"));
  EXPECT_FALSE(showsArrow());
  modes().hasSubscriptions.set(true);
  tester.pump();
  EXPECT_TRUE(shows("Subscriptions"));
  // Logout completes in the background; running the loop until idle lets it finish before the pump
  // rebuilds the pill.
  auto out = services->auth->logout();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(shows("Feed"));
  EXPECT_FALSE(showsArrow());
}

TEST_F(FeedModePillTest, AModeChangedElsewhereShowsOnThePill) {
  showPill(/*alwaysShow=*/true);
  becomeEligible();
  EXPECT_TRUE(shows("Feed"));
  // set tells listeners at once, so one pump shows the new label; waiting for the write lets it
  // finish before the test ends.
  auto write = modes().set(FeedMode::recommendations);
  tester.pump();
  EXPECT_TRUE(shows("Recommendations"));
  tester.runUntil([&] { return write.isCompleted(); });
}

TEST_F(FeedModePillTest, ALongLabelShrinksToFitANarrowSpace) {
  modes().mode.set(FeedMode::recommendations);
  openPath({GoRoute{.path = "/feed",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                      return Align{.alignment = Alignment::topLeft(),
                                   .child = SizedBox{.width = 90, .child = FeedModePill{.alwaysShow = true}}};
                    }}},
           "/feed");
  becomeEligible();
  // Both the glass and the label's right edge stay within the 90-wide box while the whole text is
  // still found, so the label was scaled rather than clipped.
  EXPECT_LE(tester.rectOf(find::byType<LiquidGlass>()).width(), 90);
  EXPECT_LE(tester.rectOf(find::text("Recommendations")).right, 90) << "scaled down, not cut off";
  EXPECT_TRUE(showsArrow());
}

}  // namespace
}  // namespace quibs
