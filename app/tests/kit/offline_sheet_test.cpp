/*
 * Tests the offline sheet that useOfflineSheet installs, which opens on the root navigator when
 * requests fail with a socket error and keeps those requests pending until the user chooses. The
 * fixture scripts the fake transport with failNext and succeedThen, sends Feed requests through
 * api(), and calls settleUi so that failures reach the gate and the sheet can open. Try again
 * resends every pending request. Refusing by Escape, a tap on the dimmed area or a drag fails them
 * with the original error and starts a 30 second quiet period, during which new failures pass
 * straight through. Further tests check whether a dialog or a sheet opens for each window width,
 * and the sheet's measured layout and colours.
 */
#include "kit/offline_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/value/readers.h"
#include "kit/buttons/primary.h"
#include "kit/glass.h"
#include "kit/navigation.h"
#include "services/rest/api_handler.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Error;
using testing::FakeReply;

// These are the visible strings the tests look for. sheets() counts the title text, so it counts
// open sheets.
const std::string kTitle = "No internet connection";
const std::string kMessage = "Check your Wi-Fi or mobile data and try again.";
const std::string kRetry = "Try again";

std::vector<RouteBase> oneShellPage() {
  return {ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                     .routes = {GoRoute{.path = "/feed", .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                                          return Text{.text = "page"};
                                        }}}}};
}

class OfflineSheetTest : public testing::ScreenTest {
 protected:
  // The sheet is installed in the constructor, so the gate is active before any request a test
  // makes.
  OfflineSheetTest() { useOfflineSheet(); }

  // The window is compact by default, which the form test shows opens a bottom sheet rather than a
  // dialog.
  void openApp(Size window = testing::kCompactWindow) {
    tester.setWindowSize(window);
    openPath(oneShellPage(), "/feed");
  }
  engine::Future<engine::Value> feed() { return api().request("Feed", "Quibs"); }
  // This queues one socket error per call. As the refusal test relies on, the last queued answer
  // stays after the queue is drained, so failNext(1) makes every later request fail too.
  void failNext(int times) {
    for (int i = 0; i < times; ++i) transport->answer("Quibs/Feed", Error("Connection refused", Error::Kind::socket));
  }
  // When queued after the failures, the first sends fail and the retries receive this success.
  void succeedThen() { transport->answer("Quibs/Feed", FakeReply{200, R"({"success":true})"}); }
  // Lets failures reach the gate and the sheet open (it waits for a frame).
  void settleUi() {
    // The single pump lets the failure be handled and the sheet be scheduled for the next frame.
    // pumpAndSettle then runs the opening animation to its end.
    tester.pump();
    tester.pumpAndSettle();
  }
  // Closes the open sheet without "Try again".
  void refuse() {
    tester.sendKey(Keys::escape);
    settleUi();
  }
  std::size_t sheets() const { return tester.count(find::text(kTitle)); }
  // Turns a reply's outcome into a string that EXPECT_EQ can compare. A reply whose value()
  // returns without throwing gives "no failure".
  static std::string failureOf(const engine::Future<engine::Value>& reply) {
    try {
      reply.value();
    } catch (const Error& error) {
      return error.what();
    }
    return "no failure";
  }
};

// Trace: three requests fail and one sheet opens for all of them. Try again resends all three,
// each gets the queued success, and the transport sees 3 + 3 = 6 sends.
TEST_F(OfflineSheetTest, ThreeFailuresShareOneSheetAndTryAgainRepeatsAllThree) {
  openApp();
  failNext(3);
  succeedThen();
  auto a = feed();
  auto b = feed();
  auto c = feed();
  settleUi();
  EXPECT_EQ(sheets(), 1u);
  EXPECT_FALSE(a.isCompleted());

  tester.tap(find::text(kRetry));
  settleUi();
  EXPECT_EQ(sheets(), 0u);
  for (auto* reply : {&a, &b, &c}) {
    ASSERT_TRUE(reply->isCompleted());
    EXPECT_TRUE(engine::isTrue(reply->value()["success"]));
  }
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 6u);
}

TEST_F(OfflineSheetTest, ARefusalFailsTheRequestsAndKeepsQuietFor30Seconds) {
  openApp();
  failNext(1);  // the last answer stays: every request fails
  auto first = feed();
  auto second = feed();
  settleUi();
  ASSERT_EQ(sheets(), 1u);
  // The point (5, 5) lies above the sheet in the compact window, on the dimmed barrier, so the tap
  // dismisses the sheet as a refusal.
  tester.tapAt({5, 5});  // the dimmed area
  settleUi();
  EXPECT_EQ(sheets(), 0u);
  EXPECT_EQ(failureOf(first), "Connection refused");
  EXPECT_EQ(failureOf(second), "Connection refused");

  // 10 s after the refusal is inside the quiet period, so the later failure returns directly with
  // no sheet. A further 21 s makes 31 s, which passes the end of the 30 s period.
  tester.pump(10s);
  auto later = feed();
  settleUi();
  EXPECT_EQ(sheets(), 0u) << "inside the quiet period";
  EXPECT_EQ(failureOf(later), "Connection refused");

  tester.pump(21s);
  auto afterwards = feed();
  settleUi();
  EXPECT_EQ(sheets(), 1u) << "31 s after the refusal the sheet opens again";
  refuse();
  EXPECT_EQ(failureOf(afterwards), "Connection refused");
}

// Only a refusal starts the quiet period. After Try again, the resent request fails again and the
// sheet reopens at once, still holding the same reply, which makes 2 sends in all.
TEST_F(OfflineSheetTest, FailingAgainAfterTryAgainOpensTheSheetAgainAtOnce) {
  openApp();
  failNext(1);
  auto reply = feed();
  settleUi();
  tester.tap(find::text(kRetry));
  settleUi();
  EXPECT_EQ(sheets(), 1u) << "no quiet period after Try again";
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 2u);
  EXPECT_FALSE(reply.isCompleted());
  refuse();
  EXPECT_EQ(failureOf(reply), "Connection refused");
}

TEST_F(OfflineSheetTest, WithoutANavigatorTheRequestFailsAndNoQuietPeriodStarts) {
  // With no router mounted there is no navigator for the sheet, so the failure goes straight back
  // to the caller. Since nothing was refused, the next failure after openApp opens the sheet.
  show(Text{.text = "no router yet"});
  failNext(1);
  auto early = feed();
  settleUi();
  EXPECT_EQ(failureOf(early), "Connection refused");
  EXPECT_EQ(sheets(), 0u);

  openApp();
  auto next = feed();
  settleUi();
  EXPECT_EQ(sheets(), 1u) << "the next failure asks again at once";
  refuse();
  EXPECT_EQ(failureOf(next), "Connection refused");
}

// Given this window, the sheet opens in this form; Escape refuses.
struct FormCase {
  const char* name;
  Size window;
  // True when the window should get a DialogRoute; false when a ModalBottomSheetRoute is expected.
  bool dialog;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class OfflineSheetFormTest : public OfflineSheetTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(OfflineSheetFormTest, OpensOnTheRootNavigatorAndEscapeRefuses) {
  openApp(GetParam().window);
  failNext(1);
  auto reply = feed();
  settleUi();
  // currentState() is dereferenced without a check, so openApp must have mounted the router first.
  // The sheet's route has to be on top of the root navigator, not the shell's.
  Route* route = rootNavigatorKey().currentState()->currentRoute();
  EXPECT_EQ(dynamic_cast<DialogRoute*>(route) != nullptr, GetParam().dialog);
  EXPECT_EQ(dynamic_cast<ModalBottomSheetRoute*>(route) != nullptr, !GetParam().dialog);
  tester.sendKey(Keys::escape);
  settleUi();
  EXPECT_EQ(failureOf(reply), "Connection refused");
  EXPECT_EQ(sheets(), 0u);
}

// The name generator gives each case a readable name in test output.
INSTANTIATE_TEST_SUITE_P(Windows, OfflineSheetFormTest,
                         ::testing::Values(FormCase{"wide_dialog", testing::kWideWindow, true},
                                           FormCase{"compact_sheet", testing::kCompactWindow, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls showOfflineSheet directly, with no failed request, to check the future it returns. It
// completes true for Try again and false when a 600 px drag down dismisses the sheet.
TEST_F(OfflineSheetTest, ShowOfflineSheetAnswersTrueOnlyForTryAgain) {
  openApp();
  auto retry = showOfflineSheet(tester.findOne(find::text("page")));
  settleUi();
  tester.tap(find::text(kRetry));
  settleUi();
  ASSERT_TRUE(retry.isCompleted());
  EXPECT_TRUE(retry.value());

  auto refused = showOfflineSheet(tester.findOne(find::text("page")));
  settleUi();
  tester.drag(find::text(kTitle), {0, 600});
  settleUi();
  ASSERT_TRUE(refused.isCompleted());
  EXPECT_FALSE(refused.value()) << "dragged down";
}

TEST_F(OfflineSheetTest, TheSheetsPartsAndTheGapsBetweenThem) {
  openApp();
  auto shown = showOfflineSheet(tester.findOne(find::text("page")));
  settleUi();
  const ColorScheme& scheme = Theme::of(tester.findOne(find::text("page"))).colorScheme;

  const Rect sheet = tester.rectOf(find::byType<LiquidGlass>());
  // The handle is found by its circular radius of 2, which no other DecoratedBox in the sheet is
  // expected to have.
  const Rect handle = tester.rectOf(find::byPredicate("the handle", [](const Node& node) {
    const auto* box = node.view()->as<DecoratedBox>();
    return box && box->decoration.borderRadius == BorderRadius::circular(2);
  }));
  const Rect icon = tester.rectOf(find::byType<Icon>());
  const Rect title = tester.rectOf(find::text(kTitle));
  const Rect message = tester.rectOf(find::text(kMessage));
  const Rect button = tester.rectOf(find::byType<PrimaryButton>());

  // The vertical chain from the sheet's top is: 12, the 4 px handle, 28, the 72 px icon, 20, the
  // title, 10, the message, 28, the button, and 24 to the bottom. The button is inset 24 on each
  // side.
  EXPECT_DOUBLE_EQ(handle.width(), 40);
  EXPECT_DOUBLE_EQ(handle.height(), 4);
  EXPECT_DOUBLE_EQ(handle.center().x, sheet.center().x);
  EXPECT_DOUBLE_EQ(handle.top - sheet.top, 12);
  EXPECT_DOUBLE_EQ(icon.top - handle.bottom, 28);
  EXPECT_DOUBLE_EQ(icon.height(), 72);
  EXPECT_DOUBLE_EQ(title.top - icon.bottom, 20);
  EXPECT_DOUBLE_EQ(message.top - title.bottom, 10);
  EXPECT_DOUBLE_EQ(button.top - message.bottom, 28);
  EXPECT_DOUBLE_EQ(sheet.bottom - button.bottom, 24);
  EXPECT_DOUBLE_EQ(button.left - sheet.left, 24);
  EXPECT_DOUBLE_EQ(sheet.right - button.right, 24);

  // The handle and icon use the scheme's secondary colour at 0.25 and 0.55 opacity, so they follow
  // the theme rather than a fixed colour.
  const Color ink = scheme.secondary;
  EXPECT_EQ(tester
                .viewOf<DecoratedBox>(find::byPredicate("the handle",
                                                        [](const Node& node) {
                                                          const auto* box = node.view()->as<DecoratedBox>();
                                                          return box && box->decoration.borderRadius ==
                                                                            BorderRadius::circular(2);
                                                        }))
                .decoration.color,
            ink.withOpacity(0.25));
  const Icon& symbol = tester.viewOf<Icon>(find::byType<Icon>());
  EXPECT_EQ(symbol.size, 72);
  EXPECT_EQ(symbol.color, ink.withOpacity(0.55));
  const Text& titleText = tester.viewOf<Text>(find::text(kTitle));
  EXPECT_EQ(titleText.style.fontSize, 20);
  EXPECT_EQ(titleText.style.fontWeight, FontWeight::w700);
  EXPECT_EQ(titleText.textAlign, TextAlign::center);
  const Text& messageText = tester.viewOf<Text>(find::text(kMessage));
  EXPECT_EQ(messageText.style.fontSize, 14);
  EXPECT_EQ(messageText.style.height, 1.4);
  EXPECT_EQ(messageText.style.color, scheme.onSurfaceVariant);
  EXPECT_EQ(messageText.textAlign, TextAlign::center);
  const PrimaryButton& retry = tester.viewOf<PrimaryButton>(find::byType<PrimaryButton>());
  EXPECT_EQ(retry.label, kRetry);
  // busy is expected false when the sheet first shows, before anything is retried.
  EXPECT_FALSE(retry.busy);
}

}  // namespace
}  // namespace quibs
