// Dialogs and bottom sheets: stacked, each with its own result; barrier
// taps; size limits; the keyboard kept inside the top one and given back; dragging a sheet down over content that takes
// pointers; overlay entries above an open sheet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page_route.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Returns a fixed-size grey box with a text label, so that finders can locate it by text and hit
// tests land on it.
ViewRef box(std::string label, double width, double height) {
  return SizedBox{.width = width,
                  .height = height,
                  .child = ColoredBox{.color = Color(0xFFDDDDDD), .child = Text{.text = std::move(label)}}};
}

// True only when exactly one view matches and a hit test at its centre reaches that view's render
// box, so anything above it that takes pointers, such as a barrier, makes it unreachable.
bool reachable(const ViewTester& tester, const Finder& finder) {
  if (tester.count(finder) != 1) return false;
  return tester.binding().gestures().hitTest(tester.centerOf(finder)).contains(tester.renderBoxOf(finder));
}
bool reachable(const ViewTester& tester, const std::string& text) { return reachable(tester, find::text(text)); }

// Fails the test when the future has not completed, and then returns nullopt instead of reading
// the value. A route dismissed without a value also gives nullopt, so tests that must tell the two
// apart check isCompleted themselves.
template <class T>
std::optional<T> resultOf(const engine::Future<std::optional<T>>& future) {
  EXPECT_TRUE(future.isCompleted());
  return future.isCompleted() ? future.value() : std::nullopt;
}

// A root navigator whose home page remembers its context.
struct App {
  // root gives tests the root navigator's state without needing a context.
  NavigatorKey root;
  // Set each time the home page builds; dialogs and sheets are shown from this context.
  BuildContext* home = nullptr;

  ViewRef view() {
    return Navigator{
        .home = Builder{.builder =
                            [this](BuildContext& context) {
                              home = &context;
                              return ViewRef(ColoredBox{.color = Color(0xFFFFFFFF), .child = Text{.text = "home"}});
                            }},
        .key = root};
  }
};

TEST(ModalRouteTest, ADialogAndASheetStackedEachReturnTheirValue) {
  ViewTester tester;
  App app;
  tester.pumpView(app.view());
  BuildContext* inDialog = nullptr;
  BuildContext* inSheet = nullptr;

  // The builder stores the dialog's context, so the sheet can be shown from inside the dialog and
  // the dialog can later be popped through its own navigator.
  auto dialog = showDialog<std::string>(*app.home, [&inDialog](BuildContext& context) -> ViewRef {
    inDialog = &context;
    return Dialog{.child = box("dialog", 300, 200)};
  });
  tester.pumpAndSettle();
  EXPECT_TRUE(reachable(tester, "dialog"));
  EXPECT_FALSE(reachable(tester, "home")) << "the barrier covers the page";
  // The dialog is centred: 400, 300 is the middle of the tester's window, whose bottom edge at 600
  // is checked for the sheet below.
  EXPECT_EQ(tester.centerOf(find::text("dialog")), (Offset{400, 300})) << "centred";

  // Shown from the dialog's context, the sheet goes above the dialog, so the dialog is no longer
  // reachable.
  auto sheet = showModalBottomSheet<int>(*inDialog, [&inSheet](BuildContext& context) -> ViewRef {
    inSheet = &context;
    return box("sheet", 800, 200);
  });
  tester.pumpAndSettle();
  EXPECT_TRUE(reachable(tester, "sheet"));
  EXPECT_FALSE(reachable(tester, "dialog"));
  EXPECT_EQ(tester.rectOf(find::text("sheet")).bottom, 600) << "at the bottom of the window";
  EXPECT_EQ(tester.sizeOf(find::byType<BottomSheet>()).height, 200) << "sized to its content";

  // Popping from the sheet's context removes only the top route: the sheet's future gets 5 and the
  // dialog stays open.
  Navigator::of(*inSheet).pop(5);
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(sheet), 5);
  EXPECT_FALSE(dialog.isCompleted());
  EXPECT_TRUE(reachable(tester, "dialog"));

  // Each route's future receives the value passed to its own pop: 5 for the int sheet, "ok" for
  // the string dialog.
  Navigator::of(*inDialog).pop("ok");
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(dialog), "ok");
  EXPECT_TRUE(reachable(tester, "home"));
}

TEST(ModalRouteTest, ABarrierTapDismissesWhenAllowed) {
  ViewTester tester;
  App app;
  tester.pumpView(app.view());

  // With Dismissible::no the barrier ignores taps, so a tap at 20, 20, outside the centred 300 by
  // 200 dialog, leaves it open.
  auto kept = showDialog<bool>(*app.home,
                               [](BuildContext&) -> ViewRef { return Dialog{.child = box("must answer", 300, 200)}; },
                               {.dismissible = Dismissible::no});
  tester.pumpAndSettle();
  tester.tapAt({20, 20});
  tester.pumpAndSettle();
  EXPECT_FALSE(kept.isCompleted());
  EXPECT_TRUE(reachable(tester, "must answer"));
  // Only an explicit pop closes it. The key reaches the root navigator without needing a context.
  app.root.currentState()->pop(true);
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(kept), true);

  // A dialog without options is dismissible, so the same barrier tap closes it with no value.
  auto dialog =
      showDialog<bool>(*app.home, [](BuildContext&) -> ViewRef { return Dialog{.child = box("dialog", 300, 200)}; });
  tester.pumpAndSettle();
  tester.tapAt({20, 20});
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(dialog), std::nullopt);

  auto sheet = showModalBottomSheet<bool>(*app.home, [](BuildContext&) -> ViewRef { return box("sheet", 800, 200); });
  tester.pumpAndSettle();
  // The tap lands on the sheet's own content, which is not part of the barrier.
  tester.tap(find::text("sheet"));
  tester.pumpAndSettle();
  EXPECT_FALSE(sheet.isCompleted()) << "a tap on the sheet is not on the barrier";
  // The sheet is 200 high at the bottom of a 600-high window, so its top is at 400 and 400, 100
  // lies on the barrier; the tap dismisses the sheet with no value.
  tester.tapAt({400, 100});
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(sheet), std::nullopt);
  EXPECT_TRUE(reachable(tester, "home"));
}

TEST(ModalRouteTest, ADialogKeepsWithinItsSizeLimits) {
  ViewTester tester({.windowSize = {1280, 720}});
  App app;
  tester.pumpView(app.view());
  // Content asking for 2000 by 2000 is capped by the dialog's constraints: 480 wide and 0.85 × 720
  // = 612 high.
  auto dialog = showDialog(*app.home, [](BuildContext&) -> ViewRef {
    return Dialog{.constraints = BoxConstraints{.maxWidth = 480, .maxHeight = 720 * 0.85},
                  .child = SizedBox{.width = 2000, .height = 2000, .key = "content"}};
  });
  tester.pumpAndSettle();
  EXPECT_EQ(tester.sizeOf(find::byKey("content")), (Size{480, 612}));
}

TEST(ModalRouteTest, ASheetTakesUpToItsShareOfTheWindow) {
  struct Case {
    const char* name;
    BottomSheetOptions options;
    double height;
  };
  // The content asks for 5000, so each sheet reaches its cap. A plain sheet gets 9/16 × 900 =
  // 506.25; a scroll-controlled one gets the full 900, or 0.85 × 900 = 765 with the factor; a
  // maxWidth of 400 limits only the width, so the height stays 506.25.
  const Case cases[] = {
      {"plain: 9/16 of the window", {}, 900 * 9.0 / 16},
      {"scroll-controlled: the whole window", {.scrollControl = ScrollControl::yes}, 900},
      {"scroll-controlled up to 0.85", {.scrollControl = ScrollControl::yes, .maxHeightFactor = 0.85}, 765},
      {"narrower than the window", {.constraints = BoxConstraints{.maxWidth = 400}}, 900 * 9.0 / 16},
  };
  for (const Case& c : cases) {
    // Each case uses a fresh tester and app, so no sheet is left over from the previous case.
    ViewTester tall({.windowSize = {600, 900}});
    App tallApp;
    tall.pumpView(tallApp.view());
    auto sheet = showModalBottomSheet(
        *tallApp.home, [](BuildContext&) -> ViewRef { return SizedBox{.height = 5000, .key = "content"}; }, c.options);
    tall.pumpAndSettle();
    const Rect rect = tall.rectOf(find::byKey("content"));
    EXPECT_DOUBLE_EQ(rect.height(), c.height) << c.name;
    // Whatever its height, the sheet sits on the window's bottom edge and is centred horizontally;
    // 300 is half of the 600-wide window, even when the sheet is only 400 wide.
    EXPECT_EQ(rect.bottom, 900) << c.name;
    EXPECT_DOUBLE_EQ(rect.center().x, 300) << c.name;
  }
}

// Sends a raw down and up key event through the platform instead of through Keys, then settles,
// and returns whether the down event was used.
bool pressEscape(ViewTester& tester) {
  const bool used = tester.platform().sendKey({.phase = engine::KeyPhase::down, .key = 0xff1b});
  tester.platform().sendKey({.phase = engine::KeyPhase::up, .key = 0xff1b});
  tester.pumpAndSettle();
  return used;
}

TEST(ModalRouteTest, EscapeClosesTheTopDismissibleRoute) {
  ViewTester tester;
  NavigatorKey root;
  NavigatorKey inner;
  BuildContext* innerHome = nullptr;
  // The root navigator holds a nested navigator, and innerHome is the nested home page's context.
  tester.pumpView(Navigator{.home = Navigator{.home = Builder{.builder =
                                                                  [&innerHome](BuildContext& context) {
                                                                    innerHome = &context;
                                                                    return box("page", 800, 600);
                                                                  }},
                                              .key = inner},
                            .key = root});
  // With no route above either home page, nothing takes the key and the press stays unused.
  EXPECT_FALSE(pressEscape(tester)) << "nothing to close: the key stays unused";

  auto sheet = showModalBottomSheet<int>(*innerHome, [](BuildContext&) -> ViewRef { return box("sheet", 800, 200); });
  tester.pumpAndSettle();
  // This dialog lands on the root navigator, as the pop through root below closes it;
  // Dismissible::no makes Escape refuse it.
  auto kept = showDialog<int>(*innerHome,
                              [](BuildContext&) -> ViewRef { return Dialog{.child = box("must answer", 300, 200)}; },
                              {.dismissible = Dismissible::no});
  tester.pumpAndSettle();
  // Escape looks only at the top route: the undismissible dialog refuses, and the sheet below it
  // is not tried instead, so the key stays unused.
  EXPECT_FALSE(pressEscape(tester)) << "the top dialog may not be dismissed; the sheet below it is not on top";
  EXPECT_FALSE(kept.isCompleted());
  EXPECT_FALSE(sheet.isCompleted());
  // Pops the kept dialog from the root navigator; its value is not checked.
  root.currentState()->pop(1);
  tester.pumpAndSettle();

  auto dialog =
      showDialog<int>(*innerHome, [](BuildContext&) -> ViewRef { return Dialog{.child = box("dialog", 300, 200)}; });
  tester.pumpAndSettle();
  // The first Escape closes only the dialog, which is the topmost route across both navigators;
  // the second Escape then reaches the sheet.
  EXPECT_TRUE(pressEscape(tester));
  EXPECT_EQ(resultOf(dialog), std::nullopt) << "the dialog on the root navigator, over the nested one, goes first";
  EXPECT_FALSE(sheet.isCompleted());
  EXPECT_TRUE(pressEscape(tester));
  EXPECT_EQ(resultOf(sheet), std::nullopt);
  EXPECT_TRUE(reachable(tester, "page"));
}

TEST(ModalRouteTest, APageIsOnTopWhileNoRouteCoversItInItsNavigatorOrOneAroundIt) {
  ViewTester tester;
  NavigatorKey root;
  NavigatorKey inner;
  BuildContext* innerHome = nullptr;
  std::vector<bool> seen;  // isOnTop at each build of the page
  tester.pumpView(Navigator{.home = Navigator{.home = Builder{.builder =
                                                                  [&](BuildContext& context) {
                                                                    innerHome = &context;
                                                                    // isOnTop makes the page depend on route changes, so
                                                                    // the page rebuilds each time the answer changes.
                                                                    seen.push_back(ModalRoute::isOnTop(context));
                                                                    return box("page", 800, 600);
                                                                  }},
                                              .key = inner},
                            .key = root});
  EXPECT_EQ(seen, std::vector<bool>{true});

  auto dialog =
      showDialog<int>(*innerHome, [](BuildContext&) -> ViewRef { return Dialog{.child = box("dialog", 300, 200)}; });
  tester.pumpAndSettle();
  // The dialog is on the root navigator, outside the page's own navigator, and still covers the
  // page.
  EXPECT_EQ(seen.back(), false) << "a dialog on the navigator around it covers it";
  root.currentState()->pop();
  tester.pumpAndSettle();
  EXPECT_EQ(seen.back(), true);

  auto page =
      inner.currentState()->push(PageRoute::make([](BuildContext&) -> ViewRef { return box("next", 800, 600); }));
  tester.pumpAndSettle();
  EXPECT_EQ(seen.back(), false) << "a page pushed on its own navigator covers it";
  inner.currentState()->pop();
  tester.pump();
  // One pump after the pop is enough: the page counts as on top while the route above is still
  // animating out.
  EXPECT_EQ(seen.back(), true) << "on top again as soon as the page above starts leaving";
  tester.pumpAndSettle();
  // The five entries are: first build, covered by the dialog, uncovered, covered by the pushed
  // page, uncovered. No rebuild happened in between.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true})) << "built again only when it changed";
}

// A sheet whose whole content takes taps.
struct TapSheet {
  // Counts taps that reach the content; every drag below must leave it at 0.
  int taps = 0;
  ViewRef content() {
    // An 800 by 300 box fills the sheet with content that takes taps.
    return GestureDetector{.onTap = [this] { ++taps; }, .child = box("sheet", 800, 300)};
  }
};

TEST(ModalRouteTest, DraggingASheetDownOverContentThatTakesTapsClosesIt) {
  ViewTester tester;
  App app;
  tester.pumpView(app.view());
  TapSheet content;
  auto sheet = showModalBottomSheet<int>(*app.home, [&content](BuildContext&) { return content.content(); });
  tester.pumpAndSettle();
  // A 300-high sheet in a 600-high window has its top at 300.
  EXPECT_EQ(tester.rectOf(find::text("sheet")).top, 300);

  // A short, slow drag: the sheet follows, then slides back.
  auto gesture = tester.startGesture({400, 450});
  // Two 30-pixel moves add up to 60. The check below expects the sheet's top near 360, so once the
  // drag is recognised the sheet tracks the whole distance, not only the part past the slop.
  gesture.moveBy({0, 30});
  gesture.moveBy({0, 30});
  tester.pump();
  EXPECT_NEAR(tester.rectOf(find::text("sheet")).top, 360, 1) << "the sheet follows the pointer past the slop";
  // Released slowly after 60 pixels, well short of half of 300, the sheet slides back to 300 and
  // stays open.
  gesture.up();
  tester.pumpAndSettle();
  EXPECT_EQ(tester.rectOf(find::text("sheet")).top, 300);
  EXPECT_FALSE(sheet.isCompleted());
  EXPECT_EQ(content.taps, 0) << "the drag won over the tap";

  // Past half of its height: closed, without a value.
  tester.dragFrom({400, 450}, {0, 200});
  tester.pumpAndSettle();
  // The 200-pixel drag passes half of the 300-pixel height, so the sheet closes with no value and
  // its content leaves the tree.
  EXPECT_EQ(resultOf(sheet), std::nullopt);
  EXPECT_EQ(tester.count(find::text("sheet")), 0u);
  EXPECT_EQ(content.taps, 0);
}

TEST(ModalRouteTest, AFastShortFlingClosesASheet) {
  ViewTester tester;
  App app;
  tester.pumpView(app.view());
  TapSheet content;
  auto sheet = showModalBottomSheet<int>(*app.home, [&content](BuildContext&) { return content.content(); });
  tester.pumpAndSettle();
  // A 60-pixel move is far below half the height, but a release speed of 1500 counts as a fling
  // and closes the sheet.
  tester.flingFrom({400, 450}, {0, 60}, 1500);
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(sheet), std::nullopt);

  // The first sheet is closed, so this one is over the home page again. With dragging disabled,
  // the same 200-pixel drag that closed a sheet earlier leaves it open.
  auto undraggable = showModalBottomSheet<int>(*app.home, [&content](BuildContext&) { return content.content(); },
                                               {.drag = SheetDrag::disabled});
  tester.pumpAndSettle();
  tester.dragFrom({400, 450}, {0, 200});
  tester.pumpAndSettle();
  EXPECT_FALSE(undraggable.isCompleted());
}

TEST(ModalRouteTest, AnOverlayEntryOfTheRootNavigatorShowsAboveAnOpenSheet) {
  ViewTester tester;
  App app;
  tester.pumpView(app.view());
  BuildContext* inSheet = nullptr;
  auto sheet = showModalBottomSheet(*app.home, [&inSheet](BuildContext& context) -> ViewRef {
    inSheet = &context;
    return box("sheet", 800, 300);
  });
  tester.pumpAndSettle();

  int bannerTaps = 0;
  // left 12, right 12 and a 776-wide box fill the 800-wide window inside the margins; top 8 keeps
  // the banner clear of the sheet, which starts at 300.
  auto banner = OverlayEntry::make([&bannerTaps](BuildContext&) -> ViewRef {
    return Positioned{
        .left = 12,
        .top = 8,
        .right = 12,
        .child = GestureDetector{.onTap = [&bannerTaps] { ++bannerTaps; }, .child = box("banner", 776, 60)}};
  });
  // Overlay::of from inside the sheet finds the root navigator's overlay, so the sheet's route
  // entries and the banner share one overlay.
  OverlayState* overlay = app.root.currentState()->overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(&Overlay::of(*inSheet), overlay);
  // Inserted after the sheet's entries, the banner sits above the sheet's barrier. One pump builds
  // it, since it has no transition.
  overlay->insert(banner);
  tester.pump();
  EXPECT_TRUE(reachable(tester, "banner")) << "above the sheet's barrier";
  EXPECT_EQ(tester.rectOf(find::text("banner")), Rect::fromLTWH(12, 8, 776, 60));
  // The tap hits the banner, not the barrier, so the sheet stays open.
  tester.tap(find::text("banner"));
  EXPECT_EQ(bannerTaps, 1);
  EXPECT_FALSE(sheet.isCompleted());

  // The dialog pushed from the sheet sits above the sheet but below the banner. Both stay
  // reachable because the centred dialog spans y 200 to 400 and the banner spans y 8 to 68.
  auto dialog = showDialog(*inSheet, [](BuildContext&) -> ViewRef { return Dialog{.child = box("dialog", 300, 200)}; });
  tester.pumpAndSettle();
  EXPECT_TRUE(reachable(tester, "banner")) << "routes pushed later stay below entries inserted from code";
  EXPECT_TRUE(reachable(tester, "dialog"));

  // remove takes the entry out of the overlay, and the next pump drops the banner from the tree.
  banner->remove();
  tester.pump();
  EXPECT_FALSE(banner->inserted());
  EXPECT_EQ(tester.count(find::text("banner")), 0u);
}

TEST(ModalRouteTest, TheTopSheetOrDialogKeepsTheKeyboardAndGivesItBackWhenItCloses) {
  FocusNode trigger{"trigger"}, first{"first"}, second{"second"}, inDialog{"in dialog"};
  ViewTester tester;  // goes before the nodes
  BuildContext* home = nullptr;
  tester.pumpView(Navigator{.home = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                              home = &context;
                              return Focus{.focusNode = &trigger, .child = box("trigger", 100, 40)};
                            }}});
  trigger.requestFocus();
  // Reads the primary focus's debug label; something must hold focus when it is called.
  auto focused = [] { return FocusManager::instance().primaryFocus()->debugLabel(); };
  // Sends Tab count times, with modifiers for Shift+Tab, and records the focused label after each
  // press.
  auto tabs = [&](int count, int modifiers = 0) {
    std::vector<std::string> reached;
    for (int i = 0; i < count; ++i) {
      tester.sendKey(Keys::tab, modifiers);
      reached.push_back(focused());
    }
    return reached;
  };

  BuildContext* inSheet = nullptr;
  auto sheet = showModalBottomSheet<int>(*home, [&](BuildContext& context) -> ViewRef {
    inSheet = &context;
    return Row{.children = {Focus{.focusNode = &first, .child = box("first", 100, 40)},
                            Focus{.focusNode = &second, .child = box("second", 100, 40)}}};
  });
  tester.pumpAndSettle();
  // Traversal cycles within the sheet, first, second, first, and never reaches trigger on the page
  // below.
  EXPECT_EQ(tabs(3), (std::vector<std::string>{"first", "second", "first"})) << "the page under it is not reached";
  // Starting from first, Shift+Tab goes back to second, then to first.
  EXPECT_EQ(tabs(2, Modifiers::shift), (std::vector<std::string>{"second", "first"}));

  auto dialog = showDialog<int>(*inSheet, [&](BuildContext&) -> ViewRef {
    return Dialog{.child = Focus{.focusNode = &inDialog, .child = box("dialog", 100, 40)}};
  });
  tester.pumpAndSettle();
  // The dialog holds a single focusable node, so Tab stays on it and never returns to the sheet.
  EXPECT_EQ(tabs(2), (std::vector<std::string>{"in dialog", "in dialog"}));

  // Escape closes the dialog, and focus returns to first, the sheet's node that was focused when
  // the dialog opened.
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  EXPECT_TRUE(dialog.isCompleted());
  EXPECT_EQ(focused(), "first") << "the sheet's control that had it";
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  EXPECT_TRUE(sheet.isCompleted());
  // Closing the sheet gives focus back to trigger, which had it before the sheet opened; trigger
  // is the page's only control, so Tab stays on it.
  EXPECT_EQ(focused(), "trigger");
  EXPECT_EQ(tabs(1), (std::vector<std::string>{"trigger"}));
}

}  // namespace
}  // namespace toolkit
