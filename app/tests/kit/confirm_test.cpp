/*
 * Checks the confirmation dialog that showConfirmation opens over a one-page shell at /feed. It
 * covers the default and custom texts, the bool each way of closing answers, the dialog's width
 * for several windows, the button and text styling, long labels, and the plain surface over a dark
 * barrier. Each test calls openAt first, setting the window size and opening the page. It then
 * calls ask, which opens the dialog from the "page" text node and settles before the dialog is
 * inspected. The future ask returns completes only when the dialog is closed.
 */
#include "kit/confirm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/glass.h"
#include "kit/navigation.h"
#include "kit/theme/style.h"
#include "support/screen_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/modal_barrier.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// The shell's builder returns its child unchanged, so the only content is the "page" text. Tests
// use that node as the context for showConfirmation and Theme::of.
std::vector<RouteBase> shellWithOnePage() {
  return {ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                     .routes = {GoRoute{.path = "/feed", .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                                          return Text{.text = "page"};
                                        }}}}};
}

class ConfirmTest : public testing::ScreenTest {
 protected:
  void openAt(Size window) {
    // The window size is set before the route opens, so the first layout already uses it.
    tester.setWindowSize(window);
    openPath(shellWithOnePage(), "/feed");
  }
  engine::Future<bool> ask(ConfirmationOptions options = {}) {
    auto answer = showConfirmation(tester.findOne(find::text("page")), std::move(options));
    // Settling finishes the dialog's opening before its texts are looked up. The future stays
    // pending until the dialog is closed, so tests keep it in a local.
    tester.pumpAndSettle();
    return answer;
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // Matches one node by identity, so rectOf can measure a particular button picked out of findAll.
  static Finder exactly(const Node* wanted) {
    return find::byPredicate("that node", [wanted](const Node& node) { return &node == wanted; });
  }
  // The dialog's rounded page-coloured surface.
  static Finder dialogSurface() {
    // Only the circular 24 radius on a DecoratedBox identifies the surface here; the same radius
    // is checked on the Dialog below.
    return find::byPredicate("the dialog's surface", [](const Node& node) {
      const auto* box = node.view()->as<DecoratedBox>();
      return box && box->decoration.borderRadius == BorderRadius::circular(24);
    });
  }
};

TEST_F(ConfirmTest, WithoutArgumentsAsksWhetherToDelete) {
  openAt(testing::kCompactWindow);
  auto answer = ask();
  EXPECT_TRUE(shows("Action cannot be undone"));
  EXPECT_TRUE(shows("Cancel"));
  EXPECT_TRUE(shows("Delete"));
  // Cancel first, then the confirm button.
  EXPECT_LT(tester.rectOf(find::text("Cancel")).left, tester.rectOf(find::text("Delete")).left);
}

TEST_F(ConfirmTest, ShowsTheGivenMessageAndConfirmLabel) {
  openAt(testing::kCompactWindow);
  auto answer = ask({.message = "Sign out of every device?", .confirmText = "Sign out"});
  EXPECT_TRUE(shows("Sign out of every device?"));
  EXPECT_TRUE(shows("Sign out"));
  EXPECT_TRUE(shows("Cancel"));
  // The custom message and label replace the default texts; Cancel keeps its label.
  EXPECT_FALSE(shows("Delete"));
  EXPECT_FALSE(shows("Action cannot be undone"));
}

// Given this way of closing it, the dialog answers this.
struct AnswerCase {
  const char* name;
  std::function<void(ViewTester&)> close;
  bool answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ConfirmAnswerTest : public ConfirmTest, public ::testing::WithParamInterface<AnswerCase> {};

// Every way of closing must complete the future with the expected answer and remove the dialog.
TEST_P(ConfirmAnswerTest, AnswersTrueOnlyForTheConfirmButton) {
  openAt(testing::kCompactWindow);
  auto answer = ask();
  GetParam().close(tester);
  tester.pumpAndSettle();
  // Asserted first, so value() is never read from a future that is still pending.
  ASSERT_TRUE(answer.isCompleted());
  EXPECT_EQ(answer.value(), GetParam().answer);
  EXPECT_FALSE(shows("Action cannot be undone"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConfirmAnswerTest,
    ::testing::Values(AnswerCase{"confirm", [](ViewTester& t) { t.tap(find::text("Delete")); }, true},
                      AnswerCase{"cancel", [](ViewTester& t) { t.tap(find::text("Cancel")); }, false},
                      AnswerCase{"tap_outside",
                                 [](ViewTester& t) {
                                   // The dialog is centred and at least 40 from each side, so this
                                   // point near the top-left corner lands on the barrier.
                                   t.tapAt({6, 6});
                                 },
                                 false},
                      AnswerCase{"escape", [](ViewTester& t) { t.sendKey(Keys::escape); }, false},
                      AnswerCase{"keyboard_confirm",
                                 [](ViewTester& t) {
                                   // The first tab lands on Cancel, so Cancel comes first in focus
                                   // order.
                                   t.sendKey(Keys::tab);  // Cancel
                                   t.sendKey(Keys::tab);  // Delete
                                   t.sendKey(Keys::enter);
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Given this window, the dialog is this wide.
struct WidthCase {
  const char* name;
  Size window;
  double width;
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

class ConfirmWidthTest : public ConfirmTest, public ::testing::WithParamInterface<WidthCase> {};

// The surface must be exactly the expected width, centred in the window, and at least 40 from the
// left edge.
TEST_P(ConfirmWidthTest, AtMost320WideAndAtLeast40FromTheSides) {
  openAt(GetParam().window);
  auto answer = ask();
  const Rect surface = tester.rectOf(dialogSurface());
  EXPECT_DOUBLE_EQ(surface.width(), GetParam().width);
  EXPECT_DOUBLE_EQ(surface.center().x, GetParam().window.width / 2);
  EXPECT_GE(surface.left, 40);
}

INSTANTIATE_TEST_SUITE_P(Windows, ConfirmWidthTest,
                         ::testing::Values(WidthCase{"wide", testing::kWideWindow, 320},
                                           WidthCase{"compact", testing::kCompactWindow, 320},
                                           WidthCase{"narrow", {360, 700}, 280}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmTest, TwoEqualButtonsInkOnPageAndPageOnInk) {
  openAt(testing::kCompactWindow);
  auto answer = ask();
  // Ink and page are read from the theme's secondary and primary roles, not fixed values.
  const ColorScheme& scheme = Theme::of(tester.findOne(find::text("page"))).colorScheme;
  const Color ink = scheme.secondary;
  const Color page = scheme.primary;

  const auto buttons = tester.findAll(find::byType<TextButton>());
  ASSERT_EQ(buttons.size(), 2u);
  // findAll's order puts Cancel first, matching the left-to-right order checked in the default
  // test.
  const TextButton& cancel = *buttons[0]->view()->as<TextButton>();
  const TextButton& confirm = *buttons[1]->view()->as<TextButton>();
  EXPECT_EQ(cancel.backgroundColor, ink.withOpacity(0.08));
  EXPECT_EQ(cancel.foregroundColor, ink);
  EXPECT_EQ(confirm.backgroundColor, ink);
  EXPECT_EQ(confirm.foregroundColor, page);
  EXPECT_EQ(cancel.borderRadius, AppStyle::borderM);

  const Rect cancelBox = tester.rectOf(exactly(buttons[0]));
  const Rect confirmBox = tester.rectOf(exactly(buttons[1]));
  EXPECT_DOUBLE_EQ(cancelBox.height(), 48);
  EXPECT_DOUBLE_EQ(confirmBox.height(), 48);
  // The two buttons are both 48 tall and share the row equally.
  EXPECT_DOUBLE_EQ(cancelBox.width(), confirmBox.width());

  const Text& label = tester.viewOf<Text>(find::text("Delete"));
  EXPECT_EQ(label.style.fontSize, 16);
  EXPECT_EQ(label.style.fontWeight, FontWeight::w600);
  const Text& message = tester.viewOf<Text>(find::text("Action cannot be undone"));
  EXPECT_EQ(message.style.fontSize, 15);
  EXPECT_EQ(message.style.height, 1.4);
  EXPECT_EQ(message.style.color, ink);
  EXPECT_EQ(message.textAlign, TextAlign::center);
}

// Labels longer than a half-width button wrap, then shrink: shown whole
// inside the button, never cut.
TEST_F(ConfirmTest, ALongConfirmLabelStaysWholeInsideItsButton) {
  openAt(testing::kCompactWindow);
  // The second label is longer and holds a non-ASCII character.
  for (const std::string label : {"Delete Account", "Andere Geräte abmelden"}) {
    auto answer = ask({.confirmText = label});
    const auto buttons = tester.findAll(find::byType<TextButton>());
    ASSERT_EQ(buttons.size(), 2u);
    const Rect button = tester.rectOf(exactly(buttons[1]));
    const Rect shown = tester.rectOf(find::text(label));
    // The label's box lies wholly inside its button only if intersecting the two leaves the
    // label's box unchanged.
    EXPECT_EQ(button.intersect(shown), shown) << label << " reaches outside its button";
    EXPECT_FALSE(dynamic_cast<RenderParagraph&>(tester.renderBoxOf(find::text(label))).didExceedMaxLines())
        << label << " is cut";
    // Closing with Cancel before the next round means only one dialog is open, so findAll finds
    // exactly two buttons again.
    tester.tap(find::text("Cancel"));
    tester.pumpAndSettle();
  }
}

TEST_F(ConfirmTest, APlainPageColouredDialogOverADarkBarrierNeverGlass) {
  openAt(testing::kWideWindow);
  auto answer = ask();
  EXPECT_FALSE(tester.exists(find::byType<LiquidGlass>()));
  const Dialog& dialog = tester.viewOf<Dialog>(find::byType<Dialog>());
  EXPECT_EQ(dialog.backgroundColor, Theme::of(tester.findOne(find::text("page"))).colorScheme.primary);
  EXPECT_EQ(dialog.elevation, 0);
  EXPECT_EQ(dialog.borderRadius, BorderRadius::circular(24));
  // Barrier colour as a literal ARGB value.
  EXPECT_EQ(tester.viewOf<ModalBarrier>(find::byType<ModalBarrier>()).color, Color(0x8C000000));
  // The dialog sits on the root navigator as a route above the first one, not inside the shell.
  EXPECT_NE(rootNavigatorKey().currentState()->currentRoute(), rootNavigatorKey().currentState()->firstRoute())
      << "on the root navigator";
}

}  // namespace
}  // namespace quibs
