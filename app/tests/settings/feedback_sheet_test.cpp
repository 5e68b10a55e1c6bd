// The feedback sheet: Send follows the message's text; what is sent (the
// kind, the trimmed message, the diagnostics once they arrived); how each
// answer closes the sheet and what the user reads then; and the sheet
// opened from the settings page with the diagnostics of the running app.
#include "settings/feedback_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/app_version.h"
#include "engine/platform/os_info.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "patience.h"
#include "settings/settings_body.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using testing::FakeReply;
using testing::Params;

// What the tests complete the sheet's diagnostics future with; its summary is what the sheet
// shows.
const ReportDiagnostics kDiagnostics{
    .appVersion = "1.2.0 (15)", .osVersion = "Windows 10 Pro 22H2", .locale = "sv", .route = "/settings"};

class FeedbackSheetTest : public testing::ScreenTest {
 protected:
  // A page standing for the settings, the sheet opened over it on the
  // root navigator as the app opens it, with diagnostics that arrive when
  // the test says.
  void open() {
    // A plain text page at /settings gives the sheet a page to open over.
    router = openPath({GoRoute{.path = "/settings",
                               .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                                 return Text{.text = "settings page"};
                               }}},
                      "/settings");
    openSheet();
  }
  void openSheet() {
    // The sheet is given the diagnostics future rather than its value, so it opens before they
    // arrive; unawaited leaves the modal's result unused.
    engine::unawaited(showAppModal(tester.findOne(find::text("settings page")),
                                   [future = diagnostics.future()](BuildContext&) { return feedbackSheet(future); }));
    tester.pumpAndSettle();
  }
  void arrive(const ReportDiagnostics& gathered = kDiagnostics) {
    // Completes the future the sheet holds; pumpAndSettle lets the sheet rebuild with the
    // diagnostics.
    diagnostics.complete(gathered);
    tester.pumpAndSettle();
  }

  void type(const std::string& text) {
    // One pump after typing brings the Send button up to date with the new text.
    tester.enterText(find::byKey(probeKey("feedback.message")), text);
    tester.pump();
  }
  void tap(std::string_view element, std::string_view id = {}) {
    // An id picks one option of a group, as "idea" does in feedback.kind.
    tester.tap(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
    tester.pump();
  }
  bool sendEnabled() const { return tester.viewOf<PrimaryButton>(find::byKey(probeKey("feedback.send"))).enabled(); }
  // The message field exists only while the sheet is open.
  bool sheetOpen() const { return tester.exists(find::byKey(probeKey("feedback.message"))); }
  // The message of the alert on screen, or nullopt when there is none.
  std::optional<std::string> alert() const {
    const auto finder = find::byType<Alert>();
    if (!tester.exists(finder)) return std::nullopt;
    return tester.viewOf<Alert>(finder).message;
  }
  // The last request's parameters; none before the first.
  Params sent() const { return transport->sent().empty() ? Params{} : testing::paramsOf(transport->sent().back()); }

  engine::Completer<ReportDiagnostics> diagnostics;
  std::shared_ptr<Router> router;
};

TEST_F(FeedbackSheetTest, SendIsEnabledOnlyForAMessageWithMoreThanWhiteSpace) {
  open();
  EXPECT_FALSE(sendEnabled());
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {{"   ", false}, {" \n\t ", false}, {" x", true}, {"", false}, {"It stops\n", true}};
  for (const auto& c : cases) {
    type(c.text);
    EXPECT_EQ(sendEnabled(), c.enabled) << '"' << c.text << '"';
  }
}

TEST_F(FeedbackSheetTest, AMessageSentBeforeTheDiagnosticsArriveGoesWithoutThem) {
  open();
  // No diagnostics row is shown before they arrive.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("feedback.diagnostics"))));
  // The request gets no answer, so only what was sent is checked.
  transport->answer("Feedback/Create", testing::NoAnswer{});
  type("  Early  ");
  tap("feedback.send");
  // The message is trimmed, the kind is bug by default, and no diagnostics keys are added.
  EXPECT_EQ(sent(), (Params{{"kind", "bug"}, {"message", "Early"}}));
}

TEST_F(FeedbackSheetTest, TheGatheredDiagnosticsShowAndGoWithTheChosenKind) {
  open();
  arrive();
  transport->answer("Feedback/Create", testing::NoAnswer{});
  // App name and version, platform, OS version and route, joined by middle dots; the locale is not
  // part of the line.
  EXPECT_TRUE(tester.exists(find::text("Attached: Quibs 1.2.0 (15) · windows · Windows 10 Pro 22H2 · /settings")));
  tap("feedback.kind", "idea");
  type("More colours");
  tap("feedback.send");
  EXPECT_EQ(sent(), (Params{{"kind", "idea"},
                            {"message", "More colours"},
                            {"app_version", "1.2.0 (15)"},
                            {"platform", "windows"},
                            {"os_version", "Windows 10 Pro 22H2"},
                            {"locale", "sv"},
                            {"route", "/settings"}}));
}

// Given this answer to the message (sent signed out), the sheet closes and
// the user reads this.
struct AnswerCase {
  const char* name;
  testing::FakeAnswer reply;
  std::string alert;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class FeedbackAnswerTest : public FeedbackSheetTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FeedbackAnswerTest, TheSheetClosesAndAnAlertTellsTheOutcome) {
  open();
  arrive();
  // Every answer closes the sheet; only a success reply gives thanks, while a refusal, a 500 and a
  // socket error all give the same general error.
  transport->answer("Feedback/Create", GetParam().reply);
  type("It stops");
  tester.tap(find::byKey(probeKey("feedback.send")));
  tester.tap(find::byKey(probeKey("feedback.send")));  // the same frame: one message still
  tester.pumpAndSettle();
  EXPECT_EQ(transport->countSentTo("Feedback/Create"), 1u);
  EXPECT_FALSE(sheetOpen());
  EXPECT_EQ(alert(), GetParam().alert);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FeedbackAnswerTest,
    ::testing::Values(AnswerCase{"sent", FakeReply{200, R"({"success":true})"}, "Thanks! Message sent"},
                      AnswerCase{"refused", FakeReply{200, R"({"success":false,"message":"invalid_value"})"},
                                 "An error occurred. Please try again later."},
                      AnswerCase{"service_error", FakeReply{500, R"({"success":false})"},
                                 "An error occurred. Please try again later."},
                      AnswerCase{"offline_prompt_refused", engine::Error("refused", engine::Error::Kind::socket),
                                 "An error occurred. Please try again later."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackSheetTest, ASheetClosedWhileSendingShowsNothingAndOpensAfresh) {
  open();
  arrive();
  // The reply comes 2s after sending, so Escape closes the sheet while the request is still open.
  transport->answer("Feedback/Create", testing::LateReply{2s, FakeReply{200, R"({"success":true})"}});
  tap("feedback.kind", "other");
  type("It stops");
  tap("feedback.send");
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  ASSERT_FALSE(sheetOpen());
  // Pumps past the late reply; it is answered, but no alert shows for a sheet that is already
  // closed.
  tester.pump(3s);
  EXPECT_EQ(alert(), std::nullopt);

  // Nothing of the last one stays.
  openSheet();
  // The reopened sheet starts with an empty message, not the last sheet's text.
  EXPECT_TRUE(tester.viewOf<TextField>(find::byType<TextField>()).controller->text().empty());
  EXPECT_FALSE(sendEnabled());
  type("x");
  transport->answer("Feedback/Create", testing::NoAnswer{});
  tap("feedback.send");
  // Only the first parameter is checked: the kind is back to bug, not the earlier sheet's "other".
  EXPECT_EQ(sent()[0], (std::pair<std::string, std::string>{"kind", "bug"}));
}

// From the settings page: the diagnostics of this program, this system, the
// stored language setting and the page under the sheet.
TEST_F(FeedbackSheetTest, TheSettingsRowOpensTheSheetWithTheRunningAppsDiagnostics) {
  // The locale sent comes from the stored language setting.
  services->language->language.set("sv");
  // A tall window, so the feedback row is laid out and can be tapped.
  tester.setWindowSize({430, 1600});
  router = openPath({GoRoute{.path = "/settings",
                             .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SettingsBody{}; }}},
                    "/settings?from=menu");
  tester.pumpAndSettle();
  tap("settings.feedback");
  // The system's facts are read on a worker thread: frames until they show.
  const auto until = std::chrono::steady_clock::now() + testing::kPatience;
  while (!tester.exists(find::byKey(probeKey("feedback.diagnostics"))) && std::chrono::steady_clock::now() < until) {
    // The condition is never met, so each round lets the full 10ms pass before the next frame.
    tester.runUntil([] { return false; }, 10ms);
    tester.pump();
  }
  ASSERT_TRUE(tester.exists(find::byKey(probeKey("feedback.diagnostics"))));
  tester.pumpAndSettle();

  // Built from the same sources the sheet reads, so the expectation matches on any machine the
  // test runs on.
  const ReportDiagnostics expected{.appVersion = ReportDiagnostics::versionText(engine::appVersion()),
                                   .osVersion = engine::osInfo().version,
                                   .locale = "sv",
                                   .route = "/settings"};
  EXPECT_TRUE(tester.exists(find::text("Attached: " + expected.summary())));
  transport->answer("Feedback/Create", testing::NoAnswer{});
  type("It stops");
  tap("feedback.send");
  EXPECT_EQ(sent(), (Params{{"kind", "bug"},
                            {"message", "It stops"},
                            {"app_version", expected.appVersion},
                            {"platform", "windows"},
                            {"os_version", expected.osVersion},
                            {"locale", "sv"},
                            {"route", "/settings"}}));
}

}  // namespace
}  // namespace quibs
