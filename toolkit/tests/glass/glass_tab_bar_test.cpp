// GlassTabBar: a tap asks for that tab; while the bar has the focus the
// arrows ask for the neighbour (mirrored right to left), Home/End the ends;
// the lens slides to the selected tab; icons, hover and the focus ring.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// One icon per tab. The icon test expects the bar's `Icon` views in this order.
const std::vector<IconData> kIcons = {IconData{0xe88a}, IconData{0xe8b6}, IconData{0xe03e}, IconData{0xe7fd}};

class GlassTabBarTest : public ::testing::Test {
 protected:
  // A 400 × 64 bar at the top left: tabs 100 wide, tab i centred at
  // 6 + 97 i + 48.5 (a 6 px inset all round).
  void show(int selected, TextDirection direction = TextDirection::ltr, bool enabled = true) {
    std::function<void(int)> tapped;
    // Disabled leaves `tapped` empty, which the last test expects to stop taps and focus.
    if (enabled) tapped = [this](int i) { asked.push_back(i); };
    tester.pumpView(Directionality{
        .textDirection = direction,
        .child = Align{
            .alignment = Alignment::topLeft(),
            .child = SizedBox{.width = 400,
                              .child = GlassTabBar{
                                  .icons = kIcons, .selectedIndex = selected, .onTap = tapped, .focusNode = &node}}}});
  }
  // Inset 6 on each side leaves 400 − 12 = 388, so each tab is 388 / 4 = 97 apart. Slot 3: 6 + 291
  // + 48.5 = 345.5. Slots count from the left in either direction.
  static double tabCentre(int visualSlot) { return 6 + 97 * visualSlot + 48.5; }
  // The surfaces: the bar, then the lens when there is one.
  std::vector<Node*> surfaces() {
    // The bar's own surface comes first, then the lens.
    return tester.findAll(find::byType<GlassSurface>().within(find::byType<GlassTabBar>()));
  }
  Rect lens() {
    auto all = surfaces();
    EXPECT_EQ(all.size(), 2u);
    // Exactly two surfaces are expected. The predicate matches only the last node, so the rect is
    // the lens's own.
    return tester.rectOf(find::byPredicate("the lens", [n = all.back()](const Node& node) { return &node == n; }));
  }
  // The lens's render box holds the focus ring the focus test reads.
  RenderGlass& lensBox() { return static_cast<RenderGlass&>(*surfaces().back()->findRenderBox()); }

  std::vector<int> asked;
  FocusNode node{"tabs"};
  ViewTester tester;
};

TEST_F(GlassTabBarTest, ATapAsksForThatTab) {
  struct Case {
    const char* name;
    TextDirection direction;
    int slot;  // from the left
    int index;
  };
  const Case cases[] = {
      {"first", TextDirection::ltr, 0, 0},
      {"third", TextDirection::ltr, 2, 2},
      {"last", TextDirection::ltr, 3, 3},
      {"rtl: the leftmost is the last", TextDirection::rtl, 0, 3},
      {"rtl: the rightmost is the first", TextDirection::rtl, 3, 0},
  };
  for (const Case& c : cases) {
    asked.clear();
    // Tab 1 is selected in every case, so a tap on it still asks for it again.
    show(1, c.direction);
    tester.tapAt({tabCentre(c.slot), 32});
    tester.pumpAndSettle();
    EXPECT_EQ(asked, std::vector<int>{c.index}) << c.name;
  }
  // Only the width is given. The height of 64 comes from the bar itself.
  EXPECT_EQ(tester.sizeOf(find::byType<GlassTabBar>()), (Size{400, 64}));
}

TEST_F(GlassTabBarTest, ArrowsHomeAndEndAskForTabsWhileTheBarHasTheFocus) {
  struct Case {
    const char* name;
    TextDirection direction;
    int selected;
    std::uint32_t key;
    std::vector<int> asked;
  };
  // At an end the key is still handled (`sendKey` returns true) but asks for nothing. Enter asks
  // for the selected tab again. With -1 selected, Right starts at 0.
  const Case cases[] = {
      {"Right: the next", TextDirection::ltr, 1, Keys::arrowRight, {2}},
      {"Left: the previous", TextDirection::ltr, 1, Keys::arrowLeft, {0}},
      {"Right on the last: nothing", TextDirection::ltr, 3, Keys::arrowRight, {}},
      {"Left on the first: nothing", TextDirection::ltr, 0, Keys::arrowLeft, {}},
      {"Home", TextDirection::ltr, 2, Keys::home, {0}},
      {"End", TextDirection::ltr, 1, Keys::end, {3}},
      {"Enter: the selected one again", TextDirection::ltr, 2, Keys::enter, {2}},
      {"rtl: Right goes towards the first", TextDirection::rtl, 2, Keys::arrowRight, {1}},
      {"rtl: Left goes towards the last", TextDirection::rtl, 2, Keys::arrowLeft, {3}},
      {"none selected: Right starts at the first", TextDirection::ltr, -1, Keys::arrowRight, {0}},
  };
  for (const Case& c : cases) {
    asked.clear();
    show(c.selected, c.direction);
    // Before focus the bar must not handle the key. The focus is dropped after each case so the
    // next starts unfocused.
    EXPECT_FALSE(tester.sendKey(c.key)) << c.name << ": not before the focus";
    node.requestFocus();
    tester.pump();
    EXPECT_TRUE(tester.sendKey(c.key)) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
    node.unfocus();
    tester.pump();
  }
}

TEST_F(GlassTabBarTest, TabReachesTheBarAsOneStopAndTheLensShowsTheRing) {
  show(1);
  EXPECT_FALSE(lensBox().focusRing().has_value());
  // One Tab press reaches the bar as a single stop, and the ring shows only after the next pump.
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  EXPECT_TRUE(node.hasPrimaryFocus());
  tester.pump();
  EXPECT_TRUE(lensBox().focusRing().has_value());
  // A tap hides the ring; keys bring it back.
  tester.tapAt({tabCentre(2), 32}, PointerDeviceKind::mouse);
  tester.pump();
  EXPECT_FALSE(lensBox().focusRing().has_value());
}

TEST_F(GlassTabBarTest, TheLensSlidesToTheSelectedTab) {
  show(0);
  EXPECT_NEAR(lens().center().x, tabCentre(0), 0.5);
  // 64 − 2 × 6 = 52: the lens fills the bar's height inside the inset.
  EXPECT_NEAR(lens().height(), 52, 1e-6);
  show(3);
  // At 125 ms the lens must be more than 20 px from both tabs; by 275 ms it must sit on tab 3.
  tester.pump(milliseconds(125));
  const double midway = lens().center().x;
  EXPECT_GT(midway, tabCentre(0) + 20);
  EXPECT_LT(midway, tabCentre(3) - 20);
  tester.pump(milliseconds(150));
  EXPECT_NEAR(lens().center().x, tabCentre(3), 0.5) << "there within 250 ms";
  tester.pumpAndSettle();

  show(0, TextDirection::rtl);
  tester.pumpAndSettle();
  EXPECT_NEAR(lens().center().x, tabCentre(3), 0.5) << "rtl: the first tab is on the right";

  // With -1 selected, the bar is the only surface left.
  show(-1);
  tester.pumpAndSettle();
  EXPECT_EQ(surfaces().size(), 1u) << "out of range: no lens";
}

TEST_F(GlassTabBarTest, SelectedIconInFullColourOthersFaded) {
  show(2);
  const Color ink = ThemeData::fallback().colorScheme.onSurface;
  const auto icons = tester.findAll(find::byType<Icon>().within(find::byType<GlassTabBar>()));
  ASSERT_EQ(icons.size(), 4u);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const Icon* icon = icons[i]->view()->as<Icon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->icon, kIcons[i]);
    // The selected icon uses the theme's ink unchanged. Every other icon uses the ink at 0.55 of
    // its opacity.
    EXPECT_EQ(icon->color, i == 2 ? ink : ink.withOpacity(ink.opacity() * 0.55)) << i;
  }
}

TEST_F(GlassTabBarTest, TheTabUnderTheMouseIsTinted) {
  show(0);
  const engine::Image before = tester.captureImage();
  // int(299.5) − 40 = 259, inside tab 2's span of 200–297 but away from the pointer at its centre.
  const int x = int(tabCentre(2)) - 40, y = 32;
  tester.hoverAt({tabCentre(2), 32});
  tester.pump();
  EXPECT_NE(tester.captureImage().pixelAt(x, y), before.pixelAt(x, y));
  tester.mouseExit();
  tester.pump();
  EXPECT_EQ(tester.captureImage().pixelAt(x, y), before.pixelAt(x, y));
}

TEST_F(GlassTabBarTest, DisabledTakesNoTapsAndNoFocus) {
  show(0, TextDirection::ltr, /*enabled=*/false);
  tester.tapAt({tabCentre(2), 32});
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.sendKey(Keys::tab));
  // A disabled bar must refuse even a direct focus request, not only Tab.
  node.requestFocus();
  EXPECT_FALSE(node.hasFocus());
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace toolkit
