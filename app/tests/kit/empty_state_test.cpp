// AppEmptyState: the message line and the action button show only when
// given; the button's icon (refresh unless another is given) and what a
// tap or a key on it does; colours from the theme's roles; a block only as
// tall as its content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "kit/empty_state.h"
#include "kit/theme/app_icons.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// As the app's theme sets the roles: ink in secondary, the page in primary.
constexpr Color kInk{0xFF111111};
// kPage fills both primary and surface, so the page colour is the same whichever of the two a part
// reads.
constexpr Color kPage{0xFFFFFFFF};
// Used as onSurfaceVariant; the message line's colour is compared against it.
constexpr Color kMuted{0xFF777777};

// Starts from the light fallback and overrides four roles with distinct colours, so each part's
// colour shows which role it reads.
ThemeData appLikeTheme() {
  ColorScheme scheme = ColorScheme::fallback(Brightness::light);
  scheme.primary = kPage;
  scheme.surface = kPage;
  scheme.secondary = kInk;
  scheme.onSurfaceVariant = kMuted;
  return ThemeData::from(scheme);
}

// This fixture owns its own ViewTester and supplies the theme itself in show.
class EmptyStateTest : public ::testing::Test {
 protected:
  void show(AppEmptyState state) {
    // Center gives loose constraints, so the block can be only as tall and wide as its content, as
    // the size test expects.
    tester.pumpView(Theme{.data = appLikeTheme(), .child = Center{.child = std::move(state)}});
  }
  // Scoped to the empty state, so only its own button matches.
  Finder button() const { return find::byType<TextButton>().within(find::byType<AppEmptyState>()); }
  static Finder iconShowing(const IconData& glyph) {
    return find::byPredicate("an icon showing a glyph", [glyph](const Node& node) {
      const Icon* icon = node.view()->as<Icon>();
      return icon && icon->icon == glyph;
    });
  }

  ViewTester tester;
  int actions = 0;
  // Counts runs. Cases pass it as onAction or pass nullptr for no action.
  std::function<void()> action = [this] { ++actions; };
};

TEST_F(EmptyStateTest, MessageLineOnlyWhenGiven) {
  struct Case {
    const char* name;
    std::optional<std::string> message;
    bool shown;
  };
  const Case cases[] = {
      {"none", std::nullopt, false},
      {"empty", std::string(), false},
      {"given", std::string("Follow people to see their quibs here"), true},
  };
  for (const Case& c : cases) {
    show(AppEmptyState{.icon = AppIcons::person, .title = "Nobody yet", .message = c.message});
    EXPECT_TRUE(tester.exists(find::text("Nobody yet"))) << c.name;
    // The title alone makes one Text; a shown message makes two. An empty string counts as no
    // message.
    EXPECT_EQ(tester.count(find::byType<Text>().within(find::byType<AppEmptyState>())), c.shown ? 2u : 1u) << c.name;
    if (c.shown) {
      EXPECT_TRUE(tester.exists(find::text(*c.message))) << c.name;
    }
  }
}

TEST_F(EmptyStateTest, ButtonOnlyWithBothALabelAndAnAction) {
  struct Case {
    const char* name;
    std::optional<std::string> label;
    bool withAction;
    bool shown;
  };
  // The button shows only when there is both a non-empty label and an action.
  const Case cases[] = {
      {"neither", std::nullopt, false, false},
      {"a label but no action", std::string("Retry"), false, false},
      {"an action but no label", std::nullopt, true, false},
      {"an empty label", std::string(), true, false},
      {"both", std::string("Retry"), true, true},
  };
  for (const Case& c : cases) {
    show(AppEmptyState{.icon = AppIcons::block,
                       .title = "No blocked users",
                       .actionLabel = c.label,
                       .onAction = c.withAction ? action : nullptr});
    EXPECT_EQ(tester.exists(button()), c.shown) << c.name;
    // Absent and empty labels have no text to look for.
    if (c.label && !c.label->empty()) {
      EXPECT_EQ(tester.exists(find::text(*c.label)), c.shown) << c.name;
    }
  }
}

TEST_F(EmptyStateTest, ButtonShowsTheActionIconOrRefresh) {
  struct Case {
    const char* name;
    std::optional<IconData> given;
    IconData shown;
  };
  const Case cases[] = {
      {"no action icon: refresh", std::nullopt, AppIcons::refresh},
      {"given", AppIcons::person, AppIcons::person},
  };
  for (const Case& c : cases) {
    show(AppEmptyState{.icon = AppIcons::block,
                       .title = "Nothing here",
                       .actionLabel = "Reload",
                       .actionIcon = c.given,
                       .onAction = action});
    const Icon& icon = tester.viewOf<Icon>(find::byType<Icon>().within(button()));
    EXPECT_EQ(icon.icon, c.shown) << c.name;
    // The button's icon must lay out at 18 by 18, whichever glyph it shows.
    EXPECT_EQ(tester.sizeOf(find::byType<Icon>().within(button())), (Size{18, 18})) << c.name;
  }
  EXPECT_EQ(AppIcons::refresh.codePoint, 0xe5d5u);
}

TEST_F(EmptyStateTest, TapOrKeyOnTheButtonRunsTheAction) {
  show(AppEmptyState{.icon = AppIcons::block, .title = "Nothing here", .actionLabel = "Reload", .onAction = action});
  tester.tap(find::text("Reload"));
  EXPECT_EQ(actions, 1);
  tester.tap(find::text("Nothing here"));
  // A tap on the title must not run the action.
  EXPECT_EQ(actions, 1) << "only the button acts";

  // Tab must focus the button; then enter and space each run the action, bringing the count from 1
  // to 3.
  ASSERT_TRUE(tester.sendKey(Keys::tab)) << "the button takes the focus";
  EXPECT_TRUE(tester.sendKey(Keys::enter));
  EXPECT_TRUE(tester.sendKey(Keys::space));
  EXPECT_EQ(actions, 3);
  tester.pumpAndSettle();
}

TEST_F(EmptyStateTest, ColoursComeFromTheThemeRoles) {
  show(AppEmptyState{.icon = AppIcons::person,
                     .title = "Nobody yet",
                     .message = "Later",
                     .actionLabel = "Reload",
                     .onAction = action});
  const Finder bigIcon = iconShowing(AppIcons::person);
  // The large icon uses the ink at half opacity and is 48 by 48.
  EXPECT_EQ(tester.viewOf<Icon>(bigIcon).color, kInk.withOpacity(0.5));
  EXPECT_EQ(tester.sizeOf(bigIcon), (Size{48, 48}));

  const Text& title = tester.viewOf<Text>(find::text("Nobody yet"));
  EXPECT_EQ(title.style.color, kInk);
  EXPECT_EQ(title.style.fontSize, 18.0);
  EXPECT_EQ(title.style.fontWeight, FontWeight::w700);
  EXPECT_EQ(title.textAlign, TextAlign::center);

  const Text& message = tester.viewOf<Text>(find::text("Later"));
  EXPECT_EQ(message.style.color, kMuted);
  EXPECT_EQ(message.style.fontSize, 14.0);
  EXPECT_EQ(message.style.height, 1.35);
  EXPECT_EQ(message.textAlign, TextAlign::center);

  // Tonal: ink-coloured content on the ink at a low alpha, never the page
  // colour (primary) the toolkit's stock colours would take.
  const TextButton& tonal = tester.viewOf<TextButton>(button());
  EXPECT_EQ(tonal.foregroundColor, kInk);
  ASSERT_TRUE(tonal.backgroundColor.has_value());
  // Setting the alpha back to full compares only the hue with the ink.
  EXPECT_EQ(tonal.backgroundColor->withAlpha(0xFF), kInk);
  // The tolerance covers the alpha being stored as a byte: 0.08 * 255 = 20.4 is stored as 20, and
  // 20 / 255 is about 0.0784, inside 0.003.
  EXPECT_NEAR(tonal.backgroundColor->opacity(), 0.08, 0.003);
}

TEST_F(EmptyStateTest, AsTallAsItsContentWithMarginsAround) {
  show(AppEmptyState{.icon = AppIcons::person,
                     .title = "Nobody yet",
                     .message = "Later",
                     .actionLabel = "Reload",
                     .onAction = action});
  const Rect block = tester.rectOf(find::byType<AppEmptyState>());
  const Rect icon = tester.rectOf(iconShowing(AppIcons::person));
  const Rect title = tester.rectOf(find::text("Nobody yet"));
  const Rect message = tester.rectOf(find::text("Later"));
  const Rect action = tester.rectOf(button());
  // Expected vertical gaps, top to bottom: 24 above the icon, then 12, 6 and 16 between parts, and
  // 24 below the button.
  EXPECT_NEAR(icon.top - block.top, 24, 1e-6);
  EXPECT_NEAR(title.top - icon.bottom, 12, 1e-6);
  EXPECT_NEAR(message.top - title.bottom, 6, 1e-6);
  EXPECT_NEAR(action.top - message.bottom, 16, 1e-6);
  EXPECT_NEAR(block.bottom - action.bottom, 24, 1e-6);
  EXPECT_LT(block.height(), 600) << "not stretched to the window";
  // The block is 64 wider than its widest part, so the horizontal margins total 64.
  EXPECT_NEAR(block.width() - std::max({icon.width(), title.width(), message.width(), action.width()}), 64, 1e-6);
  EXPECT_NEAR(icon.center().x, block.center().x, 0.5);
  EXPECT_NEAR(title.center().x, block.center().x, 0.5);
  EXPECT_NEAR(action.center().x, block.center().x, 0.5);
}

}  // namespace
}  // namespace quibs
