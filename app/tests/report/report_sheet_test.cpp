/*
 * Drives the report sheet on screen through a signed-in ScreenTest. The tests tap reason rows,
 * type into the comment field and tap send, then read what the fake transport recorded for the
 * Reports/Create path. The fixture's helpers find each part of the sheet by its probe key, so the
 * tests depend on the sheet keeping those keys. ReportSheetOpenedTest opens the sheet the way the
 * app does, over a routed page, and keeps the returned Future to see when the sheet is gone.
 * Parameterised suites cover the sent parameters, the answers to a report and the window sizes,
 * each case named through PrintTo and a name lambda.
 */
#include "report/report_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "signin/sign_in_screen.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::Params;
using testing::replyFixture;

// These are the alert texts the answer tests expect: one for a report that went through and one
// for a report that did not.
const std::string kSent = "Report submitted";
const std::string kFailed = "An error occurred. Please try again later.";

class ReportSheetTest : public testing::ScreenTest {
 protected:
  // Every test of this fixture starts signed in; the signed-out case uses a separate fixture that
  // never signs in.
  ReportSheetTest() { signIn(); }

  // Shows the sheet directly rather than through showReportSheet, so these tests see the form
  // alone; by default it reports quib q1.
  void showForm(std::string type = "quib", std::string id = "q1") { show(reportSheet(type, id)); }

  // Each reason row carries a probe key built from "report.reason" and the reason's code, so a
  // test can name a row by its code.
  static Finder reasonRow(std::string_view code) { return find::byKey(probeKey("report.reason", code)); }
  static Finder sendButton() { return find::byKey(probeKey("report.send")); }
  // Looks for the TextField inside the box keyed "report.details", because the key sits on that
  // box and not on the field itself.
  static Finder details() { return find::byType<TextField>().within(find::byKey(probeKey("report.details"))); }

  // Each action pumps one frame afterwards, so the next read sees the rebuilt sheet.
  void choose(std::string_view code) {
    tester.tap(reasonRow(code));
    tester.pump();
  }
  void type(const std::string& text) {
    tester.enterText(details(), text);
    tester.pump();
  }
  void send() {
    tester.tap(sendButton());
    tester.pump();
  }
  const PrimaryButton& button() const { return tester.viewOf<PrimaryButton>(sendButton()); }
  // A row counts as chosen when the icon inside it has the code point of the checked radio icon.
  bool marked(std::string_view code) const {
    return tester.viewOf<Icon>(find::byType<Icon>().within(reasonRow(code))).icon.codePoint ==
           AppIcons::radio_button_checked.codePoint;
  }
  // Walks kReportReasons in order, so the result lists the chosen codes in the sheet's reason
  // order, and is empty when nothing is chosen.
  std::vector<std::string_view> markedReasons() const {
    std::vector<std::string_view> out;
    for (const auto code : kReportReasons) {
      if (marked(code)) out.push_back(code);
    }
    return out;
  }
  // What each report sent.
  std::vector<Params> reports() const {
    // Only requests to Reports/Create count, so other traffic from the screen never appears here.
    // Each entry is the parameter set of one request, in send order.
    std::vector<Params> out;
    for (const auto& sent : transport->sent()) {
      if (testing::pathOf(sent) == "Reports/Create") out.push_back(testing::paramsOf(sent));
    }
    return out;
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
};

// Besides names and texts, this checks the row order on screen: each row's top must lie strictly
// below the previous row's top, starting from 0.
TEST_F(ReportSheetTest, ListsTheSevenReasonsInOrderWithNoneChosen) {
  showForm();
  EXPECT_TRUE(shows("Report"));
  EXPECT_TRUE(shows("Tell us what's wrong — moderators will review your report"));
  EXPECT_TRUE(shows("Comment (optional)"));
  EXPECT_TRUE(shows("Submit report"));
  const std::vector<std::pair<std::string_view, std::string>> reasons = {
      {"spam", "Spam"},
      {"abuse", "Harassment or abuse"},
      {"child_safety", "Child sexual abuse or exploitation"},
      {"explicit", "Inappropriate content"},
      {"copyright", "Copyright violation"},
      {"misinformation", "False information"},
      {"other", "Other"},
  };
  // The sizes must match first, or the index loop below could read past the end of kReportReasons.
  ASSERT_EQ(reasons.size(), kReportReasons.size());
  // Tops grow down the screen. For example, rows at 120 and then 176 pass, but a second row back
  // at 120 fails.
  double above = 0;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    const auto& [code, text] = reasons[i];
    EXPECT_EQ(kReportReasons[i], code);
    EXPECT_TRUE(tester.exists(find::text(text).within(reasonRow(code)))) << text;
    const double top = tester.rectOf(reasonRow(code)).top;
    EXPECT_GT(top, above) << text << " comes after the one before";
    above = top;
  }
  EXPECT_TRUE(markedReasons().empty());
}

// The chosen row also shows its label at weight 600 and every other row at 400. Tapping the chosen
// row a second time keeps it chosen rather than clearing it.
TEST_F(ReportSheetTest, OneReasonIsChosenAtATime) {
  showForm();
  auto weightOf = [&](std::string_view code) {
    return tester.viewOf<Text>(find::byType<Text>().within(reasonRow(code))).style.fontWeight;
  };
  choose("spam");
  EXPECT_EQ(markedReasons(), (std::vector<std::string_view>{"spam"}));
  EXPECT_EQ(weightOf("spam"), FontWeight::w600);
  EXPECT_EQ(weightOf("other"), FontWeight::w400);
  choose("other");
  EXPECT_EQ(markedReasons(), (std::vector<std::string_view>{"other"}));
  EXPECT_EQ(weightOf("spam"), FontWeight::w400);
  choose("other");
  EXPECT_EQ(markedReasons(), (std::vector<std::string_view>{"other"})) << "a second tap keeps it";
}

// A reply is set up for Reports/Create so that, if a tap on the disabled button did send a report,
// it would show up in reports().
TEST_F(ReportSheetTest, TheSendButtonWaitsForAReasonNotForAComment) {
  transport->answer("Reports/Create", replyFixture("report/accepted"));
  showForm();
  EXPECT_FALSE(button().enabled());
  type("It is spam");
  EXPECT_FALSE(button().enabled()) << "a comment alone does not enable it";
  // A tap while the button is disabled must send nothing.
  send();
  EXPECT_TRUE(reports().empty());
  choose("explicit");
  EXPECT_TRUE(button().enabled());
}

// Given this entity, reason and typed comment, the report sends these
// parameters.
struct SendCase {
  const char* name;
  std::string type;
  std::string id;
  std::string_view reason;
  std::string comment;
  // This is the exact parameter map of the single request. A comment that is empty after trimming
  // adds no details key.
  Params sent;
};

// Lets gtest print a case by its name instead of dumping every field.
void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

class ReportSheetSendTest : public ReportSheetTest, public ::testing::WithParamInterface<SendCase> {};

// With NoAnswer set for the path, the test checks only the request the sheet makes, not its
// outcome.
TEST_P(ReportSheetSendTest, SendsTheEntityTheReasonAndTheTrimmedComment) {
  transport->answer("Reports/Create", testing::NoAnswer{});
  const SendCase& c = GetParam();
  showForm(c.type, c.id);
  choose(c.reason);
  // An empty comment skips typing, so the field is never touched.
  if (!c.comment.empty()) type(c.comment);
  send();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports().front(), c.sent);
  // The report goes out as a POST.
  EXPECT_EQ(transport->sent().back().method, engine::HttpMethod::post);
}

// The trimming cases are: spaces and a newline at the ends; spaces only, which drops details; no
// comment at all; a no-break space and an ideographic space at the ends, trimmed like ASCII
// spaces; and a newline inside the text, which is kept.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportSheetSendTest,
    ::testing::Values(
        SendCase{"quib_with_a_comment",
                 "quib",
                 "q1",
                 "spam",
                 "  Loud ads\n",
                 {{"entity_type", "quib"}, {"entity_id", "q1"}, {"reason", "spam"}, {"details", "Loud ads"}}},
        SendCase{"user_comment_of_spaces",
                 "user",
                 "u2",
                 "abuse",
                 "   ",
                 {{"entity_type", "user"}, {"entity_id", "u2"}, {"reason", "abuse"}}},
        SendCase{"station_without_a_comment",
                 "station",
                 "17",
                 "copyright",
                 "",
                 {{"entity_type", "station"}, {"entity_id", "17"}, {"reason", "copyright"}}},
        SendCase{
            "comment_in_wide_spaces",
            "comment",
            "c5",
            "misinformation",
            "\u00A0Wrong date\u3000",
            {{"entity_type", "comment"}, {"entity_id", "c5"}, {"reason", "misinformation"}, {"details", "Wrong date"}}},
        SendCase{"lines_kept_inside",
                 "quib",
                 "q2",
                 "other",
                 "one\ntwo",
                 {{"entity_type", "quib"}, {"entity_id", "q2"}, {"reason", "other"}, {"details", "one\ntwo"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first send leaves its request pending. The button therefore stays busy and disabled, and the
// second tap adds no second request.
TEST_F(ReportSheetTest, WhileSendingTheButtonIsBusyAndASecondTapSendsNothing) {
  transport->answer("Reports/Create", testing::NoAnswer{});
  showForm();
  choose("spam");
  send();
  EXPECT_TRUE(button().busy);
  EXPECT_FALSE(button().enabled());
  send();
  EXPECT_EQ(reports().size(), 1u);
}

// Typing 600 characters leaves exactly 500 in the controller. No text containing "/500" appears,
// so the field shows no length counter.
TEST_F(ReportSheetTest, ACommentStopsAtFiveHundredCharactersWithoutACounter) {
  showForm();
  type(std::string(600, 'x'));
  EXPECT_EQ(tester.viewOf<TextField>(details()).controller->text(), std::string(500, 'x'));
  EXPECT_FALSE(tester.exists(find::textContaining("/500")));
}

// The first Tab from the sheet's start lands on the first reason, spam, and the next Tab moves to
// abuse. Space and Enter both choose the focused row, and choosing abuse clears spam.
TEST_F(ReportSheetTest, TabReachesTheReasonsAndSpaceOrEnterChoosesOne) {
  showForm();
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::space);
  tester.pump();
  EXPECT_EQ(markedReasons(), (std::vector<std::string_view>{"spam"}));
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_EQ(markedReasons(), (std::vector<std::string_view>{"abuse"}));
}

// The sheet as the app opens it, over a routed page.
class ReportSheetOpenedTest : public ReportSheetTest {
 protected:
  // Sets the window size and routes to /listen, whose page is a single "quib" text. It then opens
  // the sheet from that text's node and keeps the Future that showReportSheet returns.
  void openOverQuib(Size window = testing::kCompactWindow) {
    tester.setWindowSize(window);
    openPath({GoRoute{.path = "/listen",
                      .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "quib"}; }}},
             "/listen");
    closed = showReportSheet(tester.findOne(find::text("quib")), "q9", "quib");
    tester.pumpAndSettle();
  }
  // The send button exists only while the sheet is up, so its presence stands for the sheet being
  // open.
  bool sheetOpen() const { return tester.exists(sendButton()); }
  // The alert on screen: its icon and text.
  std::optional<std::pair<std::uint32_t, std::string>> alert() const {
    // Returns none when no Alert is on screen. Otherwise it returns the icon's code point and the
    // message, which the tests compare with AppIcons and with kSent or kFailed.
    if (!tester.exists(find::byType<Alert>())) return std::nullopt;
    const Alert& a = tester.viewOf<Alert>(find::byType<Alert>());
    return std::make_pair(a.icon.codePoint, a.message);
  }
  engine::Future<void> closed;
};

// Given this answer to the report, the sheet closes and this alert shows.
struct AnswerCase {
  const char* name;
  testing::FakeAnswer reply;
  // reported selects the success icon with kSent, or else the error icon with kFailed. prompts is
  // how many offline prompts the case expects.
  bool reported;
  int prompts;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ReportSheetAnswerTest : public ReportSheetOpenedTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReportSheetAnswerTest, TheSheetClosesThenTheAlertSaysHowItWent) {
  transport->answer("Reports/Create", GetParam().reply);
  openOverQuib();
  choose("spam");
  tester.tap(sendButton());
  tester.tap(sendButton());  // a double click: the answer may be in before the second
  tester.pumpAndSettle();
  EXPECT_FALSE(sheetOpen());
  // The Future from showReportSheet has completed once the sheet is gone, whatever the answer was.
  EXPECT_TRUE(closed.isCompleted());
  EXPECT_EQ(prompts, GetParam().prompts);
  const auto shown = alert();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->first, (GetParam().reported ? AppIcons::check_circle : AppIcons::error_outline).codePoint);
  EXPECT_EQ(shown->second, GetParam().reported ? kSent : kFailed);
  // Even a failed answer must not lead the same sheet to send a second time.
  EXPECT_EQ(reports().size(), 1u) << "no second try from the same sheet";

  // After kAlertDuration and one more frame, the alert has gone without any tap.
  tester.pump(kAlertDuration);
  tester.pump();
  EXPECT_FALSE(alert().has_value()) << "the alert goes by itself";
}

// The cases are a success reply, a refusal, a 500 with success false, a 200 whose body is HTML,
// and a socket error. Only the socket error brings the offline prompt, once. No prompt answers are
// set in this suite, and that case ends in the failure alert.
INSTANTIATE_TEST_SUITE_P(Answers, ReportSheetAnswerTest,
                         ::testing::Values(AnswerCase{"accepted", replyFixture("report/accepted"), true, 0},
                                           AnswerCase{"refused", replyFixture("report/refused"), false, 0},
                                           AnswerCase{"error_member",
                                                      FakeReply{500, R"({"success":false,"error":"boom"})"}, false, 0},
                                           AnswerCase{"not_json", FakeReply{200, "<html>", "text/html"}, false, 0},
                                           AnswerCase{"offline_prompt_closed",
                                                      engine::Error("refused", engine::Error::Kind::socket), false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two answers are queued for the path: the socket error, then the accepted reply. Answering the
// prompt with true leads to a second request, which gets the accepted reply, so the success alert
// shows.
TEST_F(ReportSheetOpenedTest, TryingAgainFromTheOfflinePromptSendsTheReportOnce) {
  transport->answer("Reports/Create", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("Reports/Create", replyFixture("report/accepted"));
  promptAnswers = {true};
  openOverQuib();
  choose("abuse");
  send();
  tester.pumpAndSettle();
  EXPECT_EQ(prompts, 1);
  ASSERT_TRUE(alert().has_value());
  EXPECT_EQ(alert()->second, kSent);
  EXPECT_EQ(transport->countSentTo("Reports/Create"), 2u) << "the failed try and the repeat";
}

TEST_F(ReportSheetOpenedTest, ASheetClosedWhileSendingSaysNothing) {
  // The answer comes while the sheet is still sliding away, or once it has
  // gone.
  for (const auto late : {std::chrono::milliseconds(20), std::chrono::milliseconds(5000)}) {
    // Each delay opens a fresh sheet, and the closed Future is replaced each round.
    openOverQuib();
    // The accepted reply arrives only after late, so Escape closes the sheet before it comes.
    transport->answerOnly("Reports/Create", testing::LateReply{late, replyFixture("report/accepted")});
    choose("spam");
    send();
    tester.sendKey(Keys::escape);
    tester.pump(late);
    tester.pumpAndSettle();
    EXPECT_FALSE(sheetOpen()) << late.count();
    EXPECT_TRUE(closed.isCompleted()) << late.count();
    // In both timings, a reply that arrives after the sheet has closed shows no alert.
    EXPECT_FALSE(alert().has_value()) << late.count();
  }
  // Each round sent its report, two in all, even though neither showed its result.
  EXPECT_EQ(reports().size(), 2u);
}

// Reopening after Escape shows no reason chosen, an empty comment and a disabled button, so
// nothing chosen or typed carries over between openings.
TEST_F(ReportSheetOpenedTest, EachOpeningStartsWithNothingChosenOrTyped) {
  openOverQuib();
  choose("copyright");
  type("It's my song");
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  ASSERT_FALSE(sheetOpen());

  closed = showReportSheet(tester.findOne(find::text("quib")), "q9", "quib");
  tester.pumpAndSettle();
  EXPECT_TRUE(markedReasons().empty());
  EXPECT_EQ(tester.viewOf<TextField>(details()).controller->text(), "");
  EXPECT_FALSE(button().enabled());
}

// Given this window, the form opens in the app modal's form for it.
struct FormCase {
  const char* name;
  Size window;
  // True when the wide form, a Dialog, is expected; false when the bottom sheet is expected
  // instead.
  bool dialog;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class ReportSheetFormTest : public ReportSheetOpenedTest, public ::testing::WithParamInterface<FormCase> {};

// In the sheet form only the top corners are rounded, 20 each. Scrolling 2000 down from the first
// reason row must bring the send button's bottom inside the window, at most 480 for the 360 by 480
// window, and must not close the sheet.
TEST_P(ReportSheetFormTest, OpensAsTheAppsModalInItsDefaultShape) {
  openOverQuib(GetParam().window);
  EXPECT_TRUE(sheetOpen());
  EXPECT_EQ(tester.exists(find::byType<Dialog>()), GetParam().dialog);
  if (!GetParam().dialog) {
    const Radius top = Radius::circular(20);
    EXPECT_EQ(tester.viewOf<BottomSheet>(find::byType<BottomSheet>()).borderRadius,
              (BorderRadius{.topLeft = top, .topRight = top}));
  }
  // The whole form can be reached: scrolled to its end when the window is
  // too low for it, the send button is inside the window.
  tester.scrollAt(tester.centerOf(reasonRow("spam")), Offset{0, 2000});
  tester.pump();
  EXPECT_LE(tester.rectOf(sendButton()).bottom, GetParam().window.height);
  EXPECT_FALSE(closed.isCompleted());
}

// Two of the cases are short windows, 480 and 400 high, where the form has to scroll. The 900 by
// 400 window still gets the dialog.
INSTANTIATE_TEST_SUITE_P(Windows, ReportSheetFormTest,
                         ::testing::Values(FormCase{"compact_sheet", testing::kCompactWindow, false},
                                           FormCase{"wide_dialog", testing::kWideWindow, true},
                                           FormCase{"low_window", Size{360, 480}, false},
                                           FormCase{"low_wide_window", Size{900, 400}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No sign-in here, unlike ReportSheetTest.
class ReportSheetSignedOutTest : public testing::ScreenTest {};

TEST_F(ReportSheetSignedOutTest, SignedOutTheSignInSheetOpensInstead) {
  openPath({GoRoute{.path = "/listen",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "quib"}; }}},
           "/listen");
  auto done = showReportSheet(tester.findOne(find::text("quib")), "q9", "quib");
  tester.runUntilIdle();
  // The Future completes as soon as the idle run ends, without waiting for the sign-in screen to
  // be dismissed.
  EXPECT_TRUE(done.isCompleted()) << "it does not wait for the sign-in";
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  // The sheet's send button never appears, and nothing reaches Reports/Create.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("report.send"))));
  EXPECT_EQ(transport->countSentTo("Reports/Create"), 0u);
}

}  // namespace
}  // namespace quibs
