/*
 * Exercises showAppModal as opened from a page inside a shell route: openAt sets the window and
 * routes to that page, open() shows a keyed SizedBox of a requested size from the page's context
 * and settles, and the returned future carries what the modal closed with. form() tells a dialog
 * from a bottom sheet by the type of the root navigator's top route. Parameterised cases cover the
 * form and size limits per window, the glass look versus a given colour, and each way of closing.
 */
#include "kit/modals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/glass.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

enum class Form { dialog, sheet };

// A page inside a shell with a navigator of its own, as the app's pages are.
std::vector<RouteBase> shellWithOnePage() {
  // The shell returns its child unchanged, yet the page ends up under a navigator other than the
  // root one, which the root-navigator test depends on.
  return {ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                     .routes = {GoRoute{.path = "/feed", .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                                          return Text{.text = "page"};
                                        }}}}};
}

class ModalsTest : public testing::ScreenTest {
 protected:
  void openAt(Size window) {
    // Set before routing so the page is first laid out at this size.
    tester.setWindowSize(window);
    openPath(shellWithOnePage(), "/feed");
  }

  // The page's context; modals are opened from here, inside the shell.
  BuildContext& page() { return tester.findOne(find::text("page")); }

  // Opens content of `size` and lets it settle.
  engine::Future<std::optional<std::string>> open(Size size, AppModalOptions options = {}) {
    // The future holds the popped string, or no value when the modal is dismissed without one.
    auto result = showAppModal<std::string>(
        page(),
        [size](BuildContext&) -> ViewRef {
          return SizedBox{.width = size.width, .height = size.height, .key = probeKey("modal.content")};
        },
        options);
    tester.pumpAndSettle();
    return result;
  }

  Rect content() const { return tester.rectOf(find::byKey(probeKey("modal.content"))); }
  bool glass() const { return tester.exists(find::byType<LiquidGlass>()); }
  Route* rootRoute() const { return rootNavigatorKey().currentState()->currentRoute(); }
  Form form() const {
    if (dynamic_cast<DialogRoute*>(rootRoute())) return Form::dialog;
    // A route of neither type records a failure and is then treated as a sheet.
    EXPECT_NE(dynamic_cast<ModalBottomSheetRoute*>(rootRoute()), nullptr) << "neither a dialog nor a sheet";
    return Form::sheet;
  }
};

// Given this window, the modal takes this form and these limits.
struct FormCase {
  const char* name;
  Size window;
  Form form;
  // What content far too big for the window is cut down to.
  Size largest;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class ModalFormTest : public ModalsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ModalFormTest, TakesTheFormOfTheWindowAndStaysWithinItsLimits) {
  const FormCase& c = GetParam();
  openAt(c.window);
  // 5000 by 5000 exceeds every window, so the content is cut to the form's limits.
  auto result = open({5000, 5000});
  EXPECT_EQ(form(), c.form);
  EXPECT_TRUE(glass()) << "no colour given: the glass look";
  const Rect box = content();
  EXPECT_DOUBLE_EQ(box.width(), c.largest.width);
  EXPECT_DOUBLE_EQ(box.height(), c.largest.height);
  if (c.form == Form::dialog) {
    EXPECT_DOUBLE_EQ(box.center().x, c.window.width / 2) << "centred";
    EXPECT_DOUBLE_EQ(box.center().y, c.window.height / 2) << "centred";
  } else {
    EXPECT_DOUBLE_EQ(box.bottom, c.window.height) << "at the bottom";
  }
}

// Wider than tall gives a dialog: 901 by 900 is one, 800 by 800 is a sheet. A dialog is at most
// 480 wide; a sheet takes the full width. Heights stop at 85% of the window: 720 gives 612, 900
// gives 765, 800 gives 680.
INSTANTIATE_TEST_SUITE_P(Windows, ModalFormTest,
                         ::testing::Values(FormCase{"wide_dialog", {1280, 720}, Form::dialog, {480, 612}},
                                           FormCase{"landscape_by_one_pixel", {901, 900}, Form::dialog, {480, 765}},
                                           FormCase{"tall_sheet", {600, 900}, Form::sheet, {600, 765}},
                                           FormCase{"square_is_a_sheet", {800, 800}, Form::sheet, {800, 680}},
                                           FormCase{"compact_sheet", {430, 900}, Form::sheet, {430, 765}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalsTest, SmallContentKeepsItsSizeInADialog) {
  openAt(testing::kWideWindow);
  // 300 by 200 is within the dialog limits, so the content keeps its size.
  auto result = open({300, 200});
  EXPECT_DOUBLE_EQ(content().width(), 300);
  EXPECT_DOUBLE_EQ(content().height(), 200);
}

TEST_F(ModalsTest, OpensOnTheRootNavigatorAboveTheShell) {
  for (const Size window : {testing::kWideWindow, testing::kCompactWindow}) {
    openAt(window);
    NavigatorState& shell = Navigator::of(page());
    // Precondition: the page's navigator is the shell's, not the root one.
    ASSERT_NE(&shell, rootNavigatorKey().currentState());
    auto result = open({200, 200});
    EXPECT_EQ(rootRoute()->navigator(), rootNavigatorKey().currentState());
    EXPECT_EQ(shell.activeRoutes().size(), 1u) << "nothing pushed on the shell's navigator";
    // Closes the modal so the next window size starts with nothing open.
    tester.sendKey(Keys::escape);
    tester.pumpAndSettle();
  }
}

// Given a colour (or none), the dialog and the sheet look like this.
struct LookCase {
  const char* name;
  std::optional<Color> colour;
  bool glass;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class ModalLookTest : public ModalsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ModalLookTest, TheDialogIsGlassUnlessGivenAColour) {
  openAt(testing::kWideWindow);
  auto result = open({200, 100}, {.backgroundColor = GetParam().colour});
  EXPECT_EQ(glass(), GetParam().glass);
  const Dialog& dialog = tester.viewOf<Dialog>(find::byType<Dialog>());
  // With no colour the dialog's own background is transparent, so the glass shows through; a given
  // colour is used as is.
  EXPECT_EQ(dialog.backgroundColor, GetParam().colour.value_or(Color::transparent()));
  // Glass comes with elevation 0; a coloured dialog keeps the Dialog default.
  EXPECT_EQ(dialog.elevation, GetParam().glass ? 0 : Dialog{}.elevation);
  EXPECT_EQ(dialog.borderRadius, BorderRadius::circular(24));
  EXPECT_NE(dialog.clipBehavior, Clip::none);
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("modal.content"))));
}

TEST_P(ModalLookTest, TheSheetIsGlassUnlessGivenAColour) {
  openAt(testing::kCompactWindow);
  auto result = open({200, 100}, {.backgroundColor = GetParam().colour});
  EXPECT_EQ(glass(), GetParam().glass);
  const BottomSheet& sheet = tester.viewOf<BottomSheet>(find::byType<BottomSheet>());
  EXPECT_EQ(sheet.backgroundColor, GetParam().colour.value_or(Color::transparent()));
  // Same rule for the sheet, with its elevation default taken from BottomSheetOptions and only its
  // top corners rounded by 20.
  EXPECT_EQ(sheet.elevation, GetParam().glass ? 0 : BottomSheetOptions{}.elevation);
  const Radius top = Radius::circular(20);
  EXPECT_EQ(sheet.borderRadius, (BorderRadius{.topLeft = top, .topRight = top}));
}

INSTANTIATE_TEST_SUITE_P(Colours, ModalLookTest,
                         ::testing::Values(LookCase{"none_is_glass", std::nullopt, true},
                                           LookCase{"transparent_draws_its_own", Color::transparent(), false},
                                           LookCase{"a_colour", Color(0xFF336699), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalsTest, TheSheetTakesTheGivenShape) {
  openAt(testing::kCompactWindow);
  const BorderRadius shape = BorderRadius::circular(8);
  // A given sheetShape replaces the default rounded top corners.
  auto result = open({200, 100}, {.sheetShape = shape});
  EXPECT_EQ(tester.viewOf<BottomSheet>(find::byType<BottomSheet>()).borderRadius, shape);
}

TEST_F(ModalsTest, TheGlassSheetKeepsItsContentOutOfTheBottomAndSideInsets) {
  tester.setPadding(EdgeInsets{.left = 10, .top = 40, .right = 12, .bottom = 30});
  openAt(testing::kCompactWindow);
  // 5000 wide is cut to the padded width: on the 430 by 900 window the content spans 10 to 418 and
  // ends at 870, while the glass runs on to 900.
  auto result = open({5000, 100});
  const Rect box = content();
  EXPECT_DOUBLE_EQ(box.left, 10);
  EXPECT_DOUBLE_EQ(box.right, 430 - 12);
  EXPECT_DOUBLE_EQ(box.bottom, 900 - 30);
  EXPECT_DOUBLE_EQ(tester.rectOf(find::byType<LiquidGlass>()).bottom, 900) << "the glass reaches the edge";
}

// Given a way of closing it, the modal answers this.
struct CloseCase {
  const char* name;
  Size window;
  std::function<void(ModalsTest&, ViewTester&)> close;
  std::optional<std::string> answer;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ModalCloseTest : public ModalsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ModalCloseTest, AnswersWhatTheContentClosedWithOrNone) {
  openAt(GetParam().window);
  auto result = open({200, 150});
  GetParam().close(*this, tester);
  tester.pumpAndSettle();
  // Checked before reading value(), which needs a completed future.
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), GetParam().answer);
  // Whichever way it closed, the content is gone.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("modal.content"))));
}

void popWithValue(ModalsTest&, ViewTester& tester) {
  // Pops the navigator that holds the content, the root one, so "chosen" becomes the result.
  Navigator::of(tester.findOne(find::byKey(probeKey("modal.content")))).pop(std::string("chosen"));
}
// (4, 4) is outside both the centred 200 by 150 dialog and the sheet at the bottom.
void tapOutside(ModalsTest&, ViewTester& tester) { tester.tapAt({4, 4}); }
void pressEscape(ModalsTest&, ViewTester& tester) { tester.sendKey(Keys::escape); }
// Dragging the content 400 down dismisses the sheet; only the sheet cases use it.
void dragDown(ModalsTest&, ViewTester& tester) { tester.drag(find::byKey(probeKey("modal.content")), {0, 400}); }

INSTANTIATE_TEST_SUITE_P(
    Ways, ModalCloseTest,
    ::testing::Values(CloseCase{"dialog_content_pops_a_value", testing::kWideWindow, popWithValue, "chosen"},
                      CloseCase{"dialog_tap_outside", testing::kWideWindow, tapOutside, std::nullopt},
                      CloseCase{"dialog_escape", testing::kWideWindow, pressEscape, std::nullopt},
                      CloseCase{"sheet_content_pops_a_value", testing::kCompactWindow, popWithValue, "chosen"},
                      CloseCase{"sheet_tap_outside", testing::kCompactWindow, tapOutside, std::nullopt},
                      CloseCase{"sheet_escape", testing::kCompactWindow, pressEscape, std::nullopt},
                      CloseCase{"sheet_dragged_down", testing::kCompactWindow, dragDown, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
