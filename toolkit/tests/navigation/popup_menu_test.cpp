// PopupMenuAnchor: where the menu goes (below its anchor, above when there
// is no room, inside the window, from the right in rtl); choosing runs the
// action once and closes; a press outside closes without reaching what is
// behind; the keyboard (focus in the menu, Up/Down, Enter, Escape, the
// focus back to the trigger); hover; dividers; the surface's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/divider.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/popup_menu.h"
#include "toolkit/navigation/popup_menu_surface.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Colour of the Delete item; the divider test checks that the Delete label's text style carries
// it.
constexpr Color kRed{0xFFFF3B30};
// Installed as the theme's popup colour in show(), so a pixel of the default menu surface can be
// compared against it.
constexpr Color kPopup{0xFFE6E6EA};
// Smallest gap the tests allow between the menu and any window edge; every placement case asserts
// the menu lies within the window inset by this much on all four sides.
constexpr double kMargin = 8;
// Three items and the column's padding (6 above, 6 below).
constexpr double kMenuHeight = 3 * 44 + 12;

// One row of the placement table. The row's name is passed to SCOPED_TRACE so a failure names the
// case that broke.
struct Placement {
  const char* name;
  Size window;
  Rect trigger;
  TextDirection direction;
  // Where the menu's top-left corner goes, and its width.
  Offset expected;
  // Expected menu width: the anchor's 200 unless the window is narrower. For the 150-wide window,
  // 150 - 2 * 8 = 134.
  double width;
};

// Keeps one ViewTester across all calls to show(). The Theme and Overlay are pumped once, and
// later calls only rebuild the page inside the first overlay entry, so an open menu and the
// anchor's state can outlive a change of trigger, position or direction.
class PopupMenuTest : public ::testing::Test {
 protected:
  // Each item's action appends its own label to `chosen`, so a test can tell which action ran and
  // how many times.
  std::vector<PopupMenuItem> items() {
    return {PopupMenuItem{.label = "Share", .onSelected = [this] { chosen.push_back("Share"); }},
            PopupMenuItem{.label = "Copy link", .onSelected = [this] { chosen.push_back("Copy link"); }},
            PopupMenuItem{.label = "Delete", .onSelected = [this] { chosen.push_back("Delete"); }, .color = kRed}};
  }

  // Shows the trigger at `at` on a page that counts the taps it gets (the
  // default trigger: a black box whose tap toggles the menu). The overlay
  // stays; its page is built again.
  void show(Rect at, TextDirection direction = TextDirection::ltr, ViewRef trigger = nullptr) {
    // With no trigger given, builds the standard anchor keyed by `anchor`, so state() reaches it,
    // with a width of 200 that the placement table relies on.
    if (!trigger) {
      trigger =
          PopupMenuAnchor{.items = items(),
                          .triggerBuilder = [this](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                            // Keeps the toggle the anchor hands its trigger builder, so a test can
                            // call it directly without a tap; it is refreshed whenever the trigger
                            // is built.
                            toggleMenu = toggle;
                            return GestureDetector{.onTap = toggle, .child = ColoredBox{.color = Color(0xFF000000)}};
                          },
                          .width = 200,
                          .key = anchor};
    }
    // These members are read by the ListenableBuilder's builder, so they must be set before the
    // rebuild below is triggered.
    at_ = at;
    direction_ = direction;
    trigger_ = trigger;
    // After the first call, notifying pageChanged_ rebuilds only the page. Nothing is pumped anew,
    // which keeps open menus alive; GoesWhenItsAnchorGoes depends on this.
    if (shown_) {
      pageChanged_.notifyListeners();
      tester.pump();
      return;
    }
    shown_ = true;
    // Only the popup colour differs from the fallback theme, so any other styling the menu takes
    // comes from the defaults.
    ThemeData theme = ThemeData::fallback();
    theme.popupMenu.color = kPopup;
    tester.pumpView(Theme{
        .data = theme,
        .child = Overlay{
            .initialEntries = {OverlayEntry::make([this](BuildContext&) -> ViewRef {
              // Rebuilding through this builder, rather than pumping a new root, is what lets the
              // trigger change while the overlay and its menu entry stay mounted.
              return ListenableBuilder{
                  .listenable = &pageChanged_, .builder = [this](BuildContext&, const ViewRef&) -> ViewRef {
                    // The direction wraps both the page and the trigger, so an rtl case mirrors
                    // the menu's alignment against its anchor.
                    return Directionality{
                        .textDirection = direction_,
                        .child = Stack{.fit = StackFit::expand,
                                       .children = {GestureDetector{.onTap = [this] { ++pageTaps; },
                                                                    .child = ColoredBox{.color = Color(0xFFFFFFFF)}},
                                                    Positioned{.left = at_.left,
                                                               .top = at_.top,
                                                               .width = at_.width(),
                                                               .height = at_.height(),
                                                               .child = trigger_}}}};
                  }};
            })}}});
  }
  // Dereferences the key's state with no check, so call it only while an anchor built with
  // `anchor` is mounted.
  PopupMenuAnchorState& state() { return *anchor.currentState(); }
  // Counts the menu as open exactly when a PopupMenuSurface is in the tree.
  bool menuShown() { return tester.exists(find::byType<PopupMenuSurface>()); }
  Rect menuRect() { return tester.rectOf(find::byType<PopupMenuSurface>()); }

  // Shared by every anchor the tests build, so state() reaches whichever anchor is mounted.
  GlobalKey<PopupMenuAnchorState> anchor;
  // Empty until a default trigger has been built.
  std::function<void()> toggleMenu;
  std::vector<std::string> chosen;
  int pageTaps = 0;
  // Given to the keyboard test's TextButton so the test can focus the trigger and check that the
  // focus comes back after the menu closes.
  FocusNode triggerFocus{"trigger"};
  // Notified by show() on every call after the first to rebuild the page.
  engine::ChangeNotifier pageChanged_;
  // Set by the first show(); it selects between pumping the whole tree and only rebuilding the
  // page.
  bool shown_ = false;
  Rect at_;
  TextDirection direction_ = TextDirection::ltr;
  ViewRef trigger_;
  ViewTester tester;
};

TEST_F(PopupMenuTest, StaysInsideTheWindowNearEveryEdge) {
  // Worked examples. In the middle, the trigger's bottom is 240 and the menu top is 244, a 4 px
  // gap. Bottom right: the menu's bottom sits 4 above the trigger's top, so its top is 556 - 144 =
  // 412, and its left is clamped to 800 - 8 - 200 = 592. Short window: 104 + 144 overflows 162
  // below, and 56 - 144 is negative above, so the top is pinned at 170 - 8 - 144 = 18. Rtl: the
  // right edges meet at 340, giving left 140.
  const std::vector<Placement> cases = {
      {"middle: below, start on the anchor's",
       {800, 600},
       Rect::fromLTWH(300, 200, 40, 40),
       TextDirection::ltr,
       {300, 244},
       200},
      {"top left: below, kept off the left edge",
       {800, 600},
       Rect::fromLTWH(0, 0, 40, 40),
       TextDirection::ltr,
       {kMargin, 44},
       200},
      {"top right: shifted left",
       {800, 600},
       Rect::fromLTWH(760, 0, 40, 40),
       TextDirection::ltr,
       {800 - kMargin - 200, 44},
       200},
      {"bottom right: flipped above, shifted left",
       {800, 600},
       Rect::fromLTWH(760, 560, 40, 40),
       TextDirection::ltr,
       {800 - kMargin - 200, 556 - kMenuHeight},
       200},
      {"bottom left: flipped above",
       {800, 600},
       Rect::fromLTWH(0, 560, 40, 40),
       TextDirection::ltr,
       {kMargin, 556 - kMenuHeight},
       200},
      {"narrow window: as wide as the window allows",
       {150, 400},
       Rect::fromLTWH(100, 20, 40, 40),
       TextDirection::ltr,
       {kMargin, 64},
       150 - 2 * kMargin},
      {"short window, room on neither side: kept inside",
       {400, 170},
       Rect::fromLTWH(20, 60, 40, 40),
       TextDirection::ltr,
       {20, 170 - kMargin - kMenuHeight},
       200},
      {"rtl: the end edges line up",
       {800, 600},
       Rect::fromLTWH(300, 200, 40, 40),
       TextDirection::rtl,
       {340 - 200, 244},
       200},
      {"rtl at the left edge: shifted right",
       {800, 600},
       Rect::fromLTWH(0, 0, 40, 40),
       TextDirection::rtl,
       {kMargin, 44},
       200},
  };
  // All cases share one tester; each case resizes the window and rebuilds the page before opening.
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    tester.setWindowSize(c.window);
    show(c.trigger, c.direction);
    // The tap lands on the default trigger's GestureDetector, whose toggle opens the menu.
    tester.tapAt(c.trigger.center());
    tester.pump();
    ASSERT_TRUE(menuShown());
    const Rect menu = menuRect();
    EXPECT_NEAR(menu.left, c.expected.x, 0.5);
    EXPECT_NEAR(menu.top, c.expected.y, 0.5);
    EXPECT_NEAR(menu.width(), c.width, 0.5);
    // Besides the exact position, every case must also keep all four edges inside the margin, with
    // the same 0.5 px tolerance.
    EXPECT_GE(menu.left, kMargin - 0.5);
    EXPECT_GE(menu.top, kMargin - 0.5);
    EXPECT_LE(menu.right, c.window.width - kMargin + 0.5);
    EXPECT_LE(menu.bottom, c.window.height - kMargin + 0.5);
    // Closing before the next case matters: the next tap on the trigger toggles, and it would
    // close a menu left open.
    state().close();
    tester.pump();
    EXPECT_FALSE(menuShown());
  }
}

// A label longer than the menu's width widens the menu, as far as the
// window lets it; only then does the label end in an ellipsis.
TEST_F(PopupMenuTest, GrowsToFitItsLabelsWithinTheWindow) {
  const std::string longLabel = "Upload an audio file from this computer";
  const IconData glyph{.codePoint = 'L', .fontFamily = "Inter"};
  // The long item carries an icon, so the label shares its row with a glyph; "Record" stays short
  // and never forces the width.
  show(Rect::fromLTWH(20, 20, 40, 40), TextDirection::ltr,
       PopupMenuAnchor{.items = {PopupMenuItem{.label = "Record"}, PopupMenuItem{.icon = glyph, .label = longLabel}},
                       .width = 200,
                       .key = anchor});
  struct Case {
    Size window;
    bool cut;
  };
  // Wide window: the label fits whole and the menu is wider than 200. At 220 the menu is capped at
  // 220 - 16 = 204 and the label is clipped.
  for (const Case c : {Case{{800, 600}, false}, Case{{220, 600}, true}}) {
    SCOPED_TRACE(c.window.width);
    tester.setWindowSize(c.window);
    // Pumping after the resize and before opening makes the menu lay out against the new window.
    tester.pump();
    state().open();
    tester.pump();
    const Rect menu = menuRect();
    const Rect label = tester.rectOf(find::text(longLabel));
    // Measures the label with unlimited width on one line; this is its uncut width, which the
    // shown label is compared with.
    const TextMeasurement whole = measureText(tester.findOne(find::text(longLabel)), longLabel,
                                              tester.viewOf<Text>(find::text(longLabel)).style, kInfinity, 1);
    if (c.cut) {
      EXPECT_NEAR(menu.width(), c.window.width - 2 * kMargin, 0.5) << "as wide as the window lets it";
      EXPECT_LT(label.width(), whole.size.width);
    } else {
      EXPECT_GT(menu.width(), 200);
      EXPECT_GE(label.width(), whole.size.width) << "the label whole";
      // Here the label ends 16 px inside the menu's right edge.
      EXPECT_NEAR(menu.right - label.right, 16, 0.5) << "the row's side";
    }
    // Closed each round so the next open() starts fresh at the new size.
    state().close();
    tester.pump();
  }
}

TEST_F(PopupMenuTest, AJapaneseLabelLongerThanTheWidthStaysWhole) {
  const std::string label =
      "\xE9\x9F\xB3\xE5\xA3\xB0\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\x92"
      "\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\x89";  // upload an audio file
  // A single item with an icon whose label is wider than the 200 requested.
  show(Rect::fromLTWH(20, 20, 40, 40), TextDirection::ltr,
       PopupMenuAnchor{
           .items = {PopupMenuItem{.icon = IconData{.codePoint = 'L', .fontFamily = "Inter"}, .label = label}},
           .width = 200,
           .key = anchor});
  state().open();
  tester.pump();
  // The text's render box is cast to RenderParagraph to ask whether layout cut it.
  const auto& text = static_cast<RenderParagraph&>(tester.renderBoxOf(find::text(label)));
  EXPECT_FALSE(text.didExceedMaxLines()) << "one line, whole";
}

TEST_F(PopupMenuTest, FollowsTheAnchorWhenTheWindowIsResized) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  tester.tapAt({320, 220});
  tester.pump();
  // After resizing to 260x300, the left is clamped to 260 - 8 - 200 = 52. Below the anchor, 244 +
  // 144 passes 292, while above, 196 - 144 = 52 clears the margin, so the menu flips above.
  tester.setWindowSize({260, 300});
  tester.pump();
  const Rect menu = menuRect();
  EXPECT_NEAR(menu.left, 260 - kMargin - 200, 0.5);
  // The anchor (now past the window's right edge) has more room above it.
  EXPECT_NEAR(menu.top, 200 - 4 - kMenuHeight, 0.5);
}

// The tap position of the item is saved so the same point can be tapped again once the menu has
// gone.
TEST_F(PopupMenuTest, ChoosingRunsTheActionOnceAndCloses) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  tester.tapAt({320, 220});
  tester.pump();
  const Offset copy = tester.centerOf(find::text("Copy link"));
  tester.tapAt(copy);
  // Checked before any pump: the action has already run during the tap itself.
  EXPECT_EQ(chosen, std::vector<std::string>{"Copy link"});
  tester.pump();
  EXPECT_FALSE(menuShown());
  EXPECT_FALSE(state().isOpen());
  tester.tapAt(copy);  // where the item was: the page now
  tester.pump();
  // The second tap reaches the page (pageTaps becomes 1), and no action runs a second time.
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_EQ(pageTaps, 1);
}

// A mouse press far from the menu.
TEST_F(PopupMenuTest, APressOutsideClosesAndReachesNothingBehind) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  tester.tapAt({320, 220});
  tester.pump();
  ASSERT_TRUE(menuShown());
  tester.tapAt({700, 500}, PointerDeviceKind::mouse);
  tester.pump();
  EXPECT_FALSE(menuShown());
  EXPECT_TRUE(chosen.empty());
  // The page's tap counter stays 0: the press that closes the menu is absorbed rather than passed
  // on.
  EXPECT_EQ(pageTaps, 0);
  // Tapping the trigger while open closes it (the press outside does), and
  // does not open it again.
  tester.tapAt({320, 220});
  // This tap on the trigger opens the menu again.
  tester.pump();
  ASSERT_TRUE(menuShown());
  // Tapping the trigger while open must close it and not reopen it in the same gesture.
  tester.tapAt({320, 220});
  tester.pump();
  EXPECT_FALSE(menuShown());
}

TEST_F(PopupMenuTest, TheToggleOpensAndCloses) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  // Set only once the default trigger has been built by show().
  ASSERT_TRUE(toggleMenu);
  toggleMenu();
  tester.pump();
  EXPECT_TRUE(menuShown());
  toggleMenu();
  tester.pump();
  EXPECT_FALSE(menuShown());
}

TEST_F(PopupMenuTest, KeyboardMovesTheHighlightChoosesAndGivesTheFocusBack) {
  // A focusable TextButton serves as the trigger so that Enter and Space can press it; no width is
  // given to this anchor.
  ViewRef trigger = PopupMenuAnchor{
      .items = items(),
      .triggerBuilder = [this](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
        return TextButton{.onPressed = toggle, .focusNode = &triggerFocus, .child = Text{.text = "More"}};
      },
      .key = anchor};
  show(Rect::fromLTWH(300, 200, 80, 40), TextDirection::ltr, trigger);
  // The trigger must hold focus before Enter, or the key would reach nothing that opens the menu.
  triggerFocus.requestFocus();
  tester.pump();
  tester.sendKey(Keys::enter);
  tester.pump();
  ASSERT_TRUE(menuShown());
  EXPECT_FALSE(triggerFocus.hasFocus()) << "the menu takes the focus";
  // Opening by keyboard leaves nothing highlighted until a key moves the highlight.
  EXPECT_EQ(state().highlighted(), std::nullopt);

  struct Step {
    std::uint32_t key;
    int modifiers;
    std::size_t highlighted;
  };
  // The first Down goes to item 0. Down from 2 wraps to 0 and Up from 0 wraps to 2. Tab moves like
  // Down and Shift+Tab like Up, while Home and End jump to the ends. The highlight ends on 1,
  // "Copy link".
  const std::vector<Step> steps = {
      {Keys::arrowDown, 0, 0}, {Keys::arrowDown, 0, 1}, {Keys::arrowDown, 0, 2},          {Keys::arrowDown, 0, 0},
      {Keys::arrowUp, 0, 2},   {Keys::tab, 0, 0},       {Keys::tab, Modifiers::shift, 2}, {Keys::home, 0, 0},
      {Keys::end, 0, 2},       {Keys::arrowUp, 0, 1},
  };
  for (const Step& step : steps) {
    // Each key must report itself handled, so none of them reaches anything else.
    EXPECT_TRUE(tester.sendKey(step.key, step.modifiers));
    tester.pump();
    EXPECT_EQ(state().highlighted(), step.highlighted) << "after key " << step.key;
  }
  EXPECT_TRUE(chosen.empty());
  // Enter chooses the highlighted item, not the first one.
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_EQ(chosen, std::vector<std::string>{"Copy link"});
  EXPECT_FALSE(menuShown());
  // Focus is checked only after runUntilIdle, so its return is not required within the closing
  // frame.
  tester.runUntilIdle();
  EXPECT_TRUE(triggerFocus.hasPrimaryFocus());

  // Space opens it again through the focused trigger; Escape closes it
  // and gives the focus back; nothing is chosen.
  tester.sendKey(Keys::space, 0, " ");
  tester.pump();
  ASSERT_TRUE(menuShown());
  // Down and then Escape without a pump between them; Escape must still close the menu without
  // choosing the highlighted item.
  tester.sendKey(Keys::arrowDown);
  tester.sendKey(Keys::escape);
  tester.pump();
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(chosen.size(), 1u);
  tester.runUntilIdle();
  EXPECT_TRUE(triggerFocus.hasPrimaryFocus());
  // Lets any remaining frames finish before the test ends.
  tester.pumpAndSettle();
}

TEST_F(PopupMenuTest, TheMouseHighlightsTheItemUnderIt) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  // Opened with a mouse so the following hovers come from the same kind of pointer.
  tester.tapAt({320, 220}, PointerDeviceKind::mouse);
  tester.pump();
  tester.hoverAt(tester.centerOf(find::text("Delete")));
  tester.pump();
  EXPECT_EQ(state().highlighted(), 2u);
  tester.hoverAt(tester.centerOf(find::text("Share")));
  tester.pump();
  EXPECT_EQ(state().highlighted(), 0u);
  // Moving the pointer off the menu clears the highlight instead of keeping the last item.
  tester.hoverAt({700, 500});
  tester.pump();
  EXPECT_EQ(state().highlighted(), std::nullopt);
}

TEST_F(PopupMenuTest, DividersOnlyBetweenGroupsAndItemColours) {
  // Leading, trailing and doubled dividers surround two items. The anchor takes a plain .trigger
  // here, yet a tap on it opens the menu below, so the anchor itself must handle the tap.
  ViewRef trigger = PopupMenuAnchor{
      .items = {PopupMenuItem::divider(), PopupMenuItem{.label = "Share"}, PopupMenuItem::divider(),
                PopupMenuItem::divider(), PopupMenuItem{.label = "Delete", .color = kRed}, PopupMenuItem::divider()},
      .trigger = ColoredBox{.color = Color(0xFF000000)},
      .key = anchor};
  show(Rect::fromLTWH(300, 200, 40, 40), TextDirection::ltr, trigger);
  tester.tapAt({320, 220});
  tester.pump();
  ASSERT_TRUE(menuShown());
  // Only one divider is drawn, and the two checks below place it between Share and Delete.
  EXPECT_EQ(tester.count(find::byType<Divider>()), 1u);
  EXPECT_LT(tester.rectOf(find::text("Share")).top, tester.rectOf(find::byType<Divider>()).top);
  EXPECT_GT(tester.rectOf(find::text("Delete")).top, tester.rectOf(find::byType<Divider>()).top);
  EXPECT_EQ(tester.viewOf<Text>(find::text("Delete")).style.color, kRed);
  // The default surface is the theme's popup colour.
  const Rect menu = menuRect();
  // A point 3 px below the top edge, at the horizontal centre, lies on the surface itself and not
  // on any item text.
  EXPECT_EQ(tester.captureImage().pixelAt(int(menu.center().x), int(menu.top + 3)), kPopup);
  // Choosing an item without an action still closes the menu.
  tester.tap(find::text("Share"));
  // Share has no action here, and tapping it must still close the menu.
  tester.pump();
  EXPECT_FALSE(menuShown());
}

TEST_F(PopupMenuTest, GoesWhenItsAnchorGoes) {
  show(Rect::fromLTWH(300, 200, 40, 40));
  tester.tapAt({320, 220});
  tester.pump();
  ASSERT_TRUE(menuShown());
  // Replacing the trigger with an empty SizedBox rebuilds the page without the anchor, so the open
  // menu must be removed with it.
  show(Rect::fromLTWH(300, 200, 40, 40), TextDirection::ltr, SizedBox{});
  tester.pump();
  EXPECT_FALSE(menuShown());
}

}  // namespace
}  // namespace toolkit
