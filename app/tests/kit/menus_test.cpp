/*
 * Checks AppContextMenu from the outside: showMenu puts a 40 by 40 "More" trigger at a chosen
 * alignment on a single routed page, open() taps it and waits for the menu to settle, and each
 * action built by action() records its label in `chosen` when picked. shownOrder() rebuilds the
 * on-screen order of entries and dividers from their top edges, which the ordering cases compare
 * against. Other tests read colours, sizes and the glass rectangle, and check that picking,
 * tapping outside and Escape close the menu.
 */
#include "kit/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/glass.h"
#include "kit/theme/app_icons.h"
#include "support/screen_test.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

class MenusTest : public testing::ScreenTest {
 protected:
  // A page with the menu's trigger ("More") at `where`.
  void showMenu(std::vector<AppMenuAction> actions, double width = 220, Alignment where = Alignment::center()) {
    ViewRef menu = AppContextMenu{.actions = std::move(actions),
                                  .trigger = SizedBox{.width = 40, .height = 40, .child = Text{.text = "More"}},
                                  .width = width};
    // The menu sits on a routed page, with the trigger's alignment captured into the page builder.
    openPath({GoRoute{.path = "/feed",
                      .builder = [menu, where](BuildContext&, const RouterState&) -> ViewRef {
                        return Align{.alignment = where, .child = menu};
                      }}},
             "/feed");
  }
  void open() {
    tester.tap(find::text("More"));
    // Settles so the menu is fully open before anything is measured or tapped.
    tester.pumpAndSettle();
  }
  AppMenuAction action(const std::string& label, bool destructive = false) {
    // Each action records its own label when chosen, which is how tests see what ran and how
    // often.
    return {.label = label,
            .icon = AppIcons::check,
            .onTap = [this, label] { chosen.push_back(label); },
            .destructive = destructive};
  }
  // The entries shown, top to bottom, with "—" for a divider.
  std::vector<std::string> shownOrder() const {
    std::vector<std::pair<double, std::string>> rows;
    // Only these labels are looked for; an entry with any other label would be missing from the
    // result.
    for (const char* label : {"Share", "Copy link", "Edit", "Report", "Delete", "Block"}) {
      if (tester.exists(find::text(label))) rows.emplace_back(tester.rectOf(find::text(label)).top, label);
    }
    for (Node* divider : tester.findAll(find::byType<Divider>())) {
      // Each divider is located by node identity, so several dividers each get their own top.
      rows.emplace_back(
          tester.rectOf(find::byPredicate("divider", [divider](const Node& n) { return &n == divider; })).top, "—");
    }
    // Sorting by top edge puts the entries in screen order, e.g. Share, Copy link, a divider, then
    // Report.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> order;
    for (auto& row : rows) order.push_back(row.second);
    return order;
  }
  // The menu's bounds are those of its glass panel.
  Rect menuRect() const { return tester.rectOf(find::byType<LiquidGlass>()); }

  std::vector<std::string> chosen;
};

// Given these actions (a trailing "!" marks a destructive one), the menu
// lists these entries.
struct OrderCase {
  const char* name;
  std::vector<std::string> given;
  std::vector<std::string> shown;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class MenuOrderTest : public MenusTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MenuOrderTest, PlainActionsFirstThenADividerThenTheDestructiveOnes) {
  std::vector<AppMenuAction> actions;
  for (const std::string& entry : GetParam().given) {
    const bool destructive = entry.ends_with("!");
    // A trailing "!" is cut off and marks the action destructive: "Report!" gives a destructive
    // "Report".
    actions.push_back(action(destructive ? entry.substr(0, entry.size() - 1) : entry, destructive));
  }
  showMenu(std::move(actions));
  open();
  EXPECT_EQ(shownOrder(), GetParam().shown);
}

// The divider appears only when both kinds are present, and each group keeps the order it was
// given in.
INSTANTIATE_TEST_SUITE_P(Cases, MenuOrderTest,
                         ::testing::Values(OrderCase{"only_destructive", {"Report!", "Block!"}, {"Report", "Block"}},
                                           OrderCase{"only_plain", {"Share", "Copy link"}, {"Share", "Copy link"}},
                                           OrderCase{
                                               "destructive_given_first", {"Delete!", "Edit"}, {"Edit", "—", "Delete"}},
                                           OrderCase{"mixed_keep_their_order",
                                                     {"Report!", "Share", "Delete!", "Copy link"},
                                                     {"Share", "Copy link", "—", "Report", "Delete"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, DestructiveEntriesAreRedAndPlainOnesInk) {
  showMenu({action("Share"), action("Delete", true)});
  open();
  // Plain entries use the theme's secondary colour, read from the trigger's context.
  const Color ink = Theme::of(tester.findOne(find::text("More"))).colorScheme.secondary;
  EXPECT_EQ(tester.viewOf<Text>(find::text("Delete")).style.color, Color(0xFFFF3B30));
  EXPECT_EQ(tester.viewOf<Text>(find::text("Share")).style.color, ink);
  std::vector<Color> iconColours;
  for (Node* icon : tester.findAll(find::byType<Icon>())) {
    const Icon& view = *icon->view()->as<Icon>();
    EXPECT_EQ(view.size, 18);
    // Icons are collected in screen order, so the plain icon's colour comes first; each one is 18
    // in size.
    iconColours.push_back(*view.color);
  }
  EXPECT_EQ(iconColours, (std::vector<Color>{ink, Color(0xFFFF3B30)}));
}

TEST_F(MenusTest, TheMenuIsTheGivenWidthWithItems44High) {
  showMenu({action("Share"), action("Edit")}, 240);
  open();
  EXPECT_DOUBLE_EQ(menuRect().width(), 240);
  // Adjacent entries whose centres are 44 apart mean each row is 44 high.
  EXPECT_DOUBLE_EQ(tester.rectOf(find::text("Edit")).center().y - tester.rectOf(find::text("Share")).center().y, 44)
      << "items 44 high";
  EXPECT_TRUE(tester.viewOf<LiquidGlass>(find::byType<LiquidGlass>()).opaque);
}

TEST_F(MenusTest, ChoosingRunsTheActionOnceAndCloses) {
  showMenu({action("Share"), action("Delete", true)});
  open();
  tester.tap(find::text("Delete"));
  tester.pumpAndSettle();
  // A single entry in `chosen`: the action ran once.
  EXPECT_EQ(chosen, std::vector<std::string>{"Delete"});
  EXPECT_FALSE(tester.exists(find::text("Share")));
}

TEST_F(MenusTest, ATapOutsideClosesWithoutChoosing) {
  showMenu({action("Share")});
  open();
  // (5, 5) lies in the top-left corner, far from the centred trigger and its menu.
  tester.tapAt({5, 5});
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Share")));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenusTest, TheTriggerBuilderGetsAToggle) {
  openPath(
      {GoRoute{.path = "/feed",
               .builder = [this](BuildContext&, const RouterState&) -> ViewRef {
                 return Center{.child = AppContextMenu{
                                   .actions = {action("Share")},
                                   .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                                     return TextButton{.onPressed = toggle, .child = Text{.text = "More"}};
                                   }}};
               }}},
      "/feed");
  open();
  EXPECT_TRUE(tester.exists(find::text("Share")));
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Share")));
}

// Given a trigger near this edge of this window, the whole menu stays in
// the window.
struct EdgeCase {
  const char* name;
  Size window;
  Alignment where;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class MenuEdgeTest : public MenusTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MenuEdgeTest, StaysInsideTheWindow) {
  const Size window = GetParam().window;
  tester.setWindowSize(window);
  showMenu({action("Share"), action("Copy link"), action("Report", true)}, 240, GetParam().where);
  open();
  const Rect menu = menuRect();
  EXPECT_DOUBLE_EQ(menu.width(), 240);
  // An 8 margin to every window edge, while the width stays 240 even when the trigger is in a
  // corner.
  EXPECT_GE(menu.left, 8);
  EXPECT_GE(menu.top, 8);
  EXPECT_LE(menu.right, window.width - 8);
  EXPECT_LE(menu.bottom, window.height - 8);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MenuEdgeTest,
    ::testing::Values(EdgeCase{"compact_top_left", testing::kCompactWindow, Alignment::topLeft()},
                      EdgeCase{"compact_top_right", testing::kCompactWindow, Alignment::topRight()},
                      EdgeCase{"compact_bottom_left", testing::kCompactWindow, Alignment::bottomLeft()},
                      EdgeCase{"compact_bottom_right", testing::kCompactWindow, Alignment::bottomRight()},
                      EdgeCase{"wide_top_left", testing::kWideWindow, Alignment::topLeft()},
                      EdgeCase{"wide_bottom_right", testing::kWideWindow, Alignment::bottomRight()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
