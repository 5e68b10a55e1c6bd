// The sign-in sheet's frame (its height in wide and narrow windows, with and
// without an on-screen keyboard, following the page in view) and its
// contact page (the input checks, the request, the refusals).
#include "signin/email_phone_sheet.h"

#include <gtest/gtest.h>

#include "kit/buttons/primary.h"
#include "kit/fields.h"
#include "services/l10n/s.h"
#include "services/utils/text.h"
#include "sign_in_sheet_test.h"
#include "support/tab_walk.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/size_reporter.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/clip_rrect.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::FakeReply;
using testing::Params;
using testing::replyFixture;

// Tests for the email and phone sign-in sheet. They build on the shared sign-in sheet fixture,
// which supplies the tester, the fake transport and helpers such as openSheet, sendCode, tap,
// type, pageShown and alert. EmailPhoneSheetTest adds readers for measured heights and clip
// corners, and a setter that fakes an on-screen keyboard through the platform's bottom view inset.
// The parameterised suites derive from it and take their cases from small structs; each struct's
// name passes through nameOf to become the test name, and its PrintTo shows only that name in
// failure output. Tests set the window, keyboard or fake replies, open or act on the sheet, then
// advance time with run or pump before reading the layout.
class EmailPhoneSheetTest : public testing::SignInSheetTest {
 protected:
  // The pager's height, and the whole sheet's.
  double frameHeight() const { return tester.sizeOf(key("signin_sheet.frame")).height; }
  double sheetHeight() const { return tester.sizeOf(key("signin_sheet.sheet")).height; }
  // The sheet's rounding is read from the ClipRRect under the sheet key, so the narrow and wide
  // tests can tell a top-only rounding from an all-round one.
  BorderRadius corners() const { return tester.viewOf<ClipRRect>(key("signin_sheet.sheet")).borderRadius; }
  // The laid-out height of a page's content.
  double contentHeight(int page) const {
    // Measures the SizeReporter inside the page whose key carries the page index as text: "0" is
    // the contact page, "1" the code page and "2" the one toRegistration reaches.
    return tester.sizeOf(find::byType<SizeReporter>().within(key("signin_sheet.page", std::to_string(page)))).height;
  }
  // Copies the current metrics and changes only the bottom inset, so the other metrics stay as
  // they were; a height of 0 takes the keyboard away.
  void setKeyboard(double height) {
    engine::ViewMetrics metrics = tester.platform().metrics();
    metrics.viewInsets.bottom = height;
    tester.platform().setMetrics(metrics);
  }
};

// Gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_': "keyboard within the limit" turns into "keyboard_within_the_limit". The unsigned
// char cast keeps isalnum defined for bytes above 127.
std::string nameOf(const char* name) {
  std::string out = name;
  for (auto& c : out) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// --- the frame -------------------------------------------------------------------

// Given this window and keyboard, the narrow sheet is this high and sits
// this far above the window's bottom.
struct NarrowCase {
  const char* name;
  Size window;
  double keyboard;
  // Expected whole-sheet height: 0.45 × the window height, cut to 0.85 × the window height minus
  // the keyboard.
  double height;
};

// Gtest finds this overload by argument lookup and prints only the case name instead of the
// struct's bytes.
void PrintTo(const NarrowCase& c, std::ostream* out) { *out << c.name; }

class NarrowSheetTest : public EmailPhoneSheetTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowSheetTest, IsFortyFivePercentOfTheWindowWithinTheLimitAndRidesOnTheKeyboard) {
  tester.setWindowSize(GetParam().window);
  openSheet();
  setKeyboard(GetParam().keyboard);
  // Gives the layout time to settle after the inset changes, before anything is measured.
  run(300ms);
  ASSERT_TRUE(exists(key("signin_sheet.handle")));
  EXPECT_FALSE(exists(key("signin_sheet.gap")));
  EXPECT_NEAR(sheetHeight(), GetParam().height, 0.5);
  // The sheet's bottom edge rests on the keyboard's top: 900 − 300 = 600 for the
  // keyboard-within-the-limit case.
  EXPECT_NEAR(tester.rectOf(key("signin_sheet.sheet")).bottom, GetParam().window.height - GetParam().keyboard, 0.5);
  EXPECT_NEAR(tester.rectOf(key("signin_sheet.frame")).bottom, tester.rectOf(key("signin_sheet.sheet")).bottom, 0.5)
      << "the pager fills the rest";
  // The narrow form is not a Dialog; only the wide form uses one.
  EXPECT_FALSE(exists(find::byType<Dialog>()));
  const Radius top = Radius::circular(24);
  // Only the two top corners are rounded by 24, so the bottom edge stays square against the
  // keyboard or the window.
  EXPECT_EQ(corners(), (BorderRadius{.topLeft = top, .topRight = top}));
}

// The square window gives 0.45 × 600 = 270, well under its limit of 0.85 × 600 = 510.
INSTANTIATE_TEST_SUITE_P(Windows, NarrowSheetTest,
                         ::testing::Values(NarrowCase{"compact", testing::kCompactWindow, 0, 405},
                                           // The limit 0.85 × 900 − 300 = 465 leaves 0.45 × 900.
                                           NarrowCase{"keyboard within the limit", testing::kCompactWindow, 300, 405},
                                           // 0.85 × 900 − 500 = 265.
                                           NarrowCase{"keyboard over the limit", testing::kCompactWindow, 500, 265},
                                           NarrowCase{"square window", {600, 600}, 0, 270}),
                         [](const auto& info) { return nameOf(info.param.name); });

TEST_F(EmailPhoneSheetTest, WideSheetStartsAtItsGuessThenFollowsThePageInView) {
  tester.setWindowSize(testing::kWideWindow);
  openFrom("signin.email");
  ASSERT_TRUE(exists(key("signin_sheet.gap")));
  EXPECT_FALSE(exists(key("signin_sheet.handle")));
  ASSERT_TRUE(exists(find::byType<Dialog>()));
  EXPECT_EQ(corners(), BorderRadius::circular(24));
  // The whole sheet is the pager plus the gap.
  EXPECT_NEAR(sheetHeight(), frameHeight() + 12, 0.5) << "a 12 gap over the pager";
  const double contact = contentHeight(0);
  EXPECT_NEAR(frameHeight(), contact, 0.5) << "the contact page's own height";
  // The contact page is shorter than the 0.6 × 720 = 432 first guess, so a settled height equal to
  // the page's own shows that the sheet left the guess.
  EXPECT_LT(contact, 0.6 * 720);

  // To the code page: the height follows once the page is more than half in
  // view, over 250 ms.
  sendCode();
  const double code = contentHeight(1);
  EXPECT_NE(code, contact);
  EXPECT_NEAR(frameHeight(), code, 0.5);
  EXPECT_EQ(pageShown(), 1);

  // Going back starts the page turn; the height keeps the code page's value until the contact page
  // is more than half in view.
  tap("signin_sheet.back");
  run(200ms);  // less than half way back: still the code page's height
  EXPECT_NEAR(frameHeight(), code, 0.5);
  run(100ms);  // past half way: on its way to the contact page's
  // Pumping 125 ms, half of the 250 ms height change, must leave the height strictly between the
  // two page heights, more than 1 away from either end.
  tester.pump(125ms);
  EXPECT_GT(frameHeight(), std::min(code, contact) + 1);
  EXPECT_LT(frameHeight(), std::max(code, contact) - 1);
  // Long enough for the turn and the height change to finish.
  run(400ms);
  EXPECT_NEAR(frameHeight(), contact, 0.5);
}

TEST_F(EmailPhoneSheetTest, WideSheetGuessesUntilItsPageIsMeasured) {
  tester.setWindowSize(testing::kWideWindow);
  router = openPath(routes(), "/signin");
  tester.tap(key("signin.email"));
  // The first frame lays the sheet out before any page has reported its size, so only the second
  // frame shows the guessed height.
  tester.pump();  // the first frame: nothing measured yet
  tester.pump();
  // min(0.6 × 720, 460), on its way to the page's height from there
  const double first = frameHeight();
  // 432 = min(0.6 × 720, 460); the test checks at most rather than equal because the height may
  // already be moving toward the smaller page height.
  EXPECT_LE(first, 432 + 0.5);
  run(600ms);
  EXPECT_NEAR(frameHeight(), contentHeight(0), 0.5);

  tester.setWindowSize({1200, 700});
  // Replaces the whole view so the next open starts from nothing measured in the 700-high window.
  tester.pumpView(SizedBox{});
  router = openPath(routes(), "/signin");
  tester.tap(key("signin.email"));
  tester.pump();
  tester.pump();
  // min(0.6 × 700, 460) = 420.
  EXPECT_LE(frameHeight(), 420 + 0.5) << "0.6 × 700";
}

// Given this wide window and keyboard, the page's height is cut to the limit.
struct WideLimitCase {
  const char* name;
  Size window;
  // The bottom inset; the wide sheet stays put and only its allowed height shrinks.
  double keyboard;
};

void PrintTo(const WideLimitCase& c, std::ostream* out) { *out << c.name; }

class WideLimitTest : public EmailPhoneSheetTest, public ::testing::WithParamInterface<WideLimitCase> {};

TEST_P(WideLimitTest, NeverTallerThanTheLimitAndNotLiftedByTheKeyboard) {
  tester.setWindowSize(GetParam().window);
  openSheet();
  // The registration page is the one whose height is checked against the limit.
  toRegistration();
  setKeyboard(GetParam().keyboard);
  run(400ms);
  ASSERT_TRUE(exists(key("signin_sheet.gap")));
  // The limit is clamped at zero: 0.85 × 720 − 800 is negative. The other cases give 0.85 × 460 =
  // 391 and 0.85 × 720 − 320 = 292.
  const double limit = std::max(0.0, 0.85 * GetParam().window.height - GetParam().keyboard);
  EXPECT_LE(frameHeight(), limit + 0.5);
  EXPECT_NEAR(frameHeight(), std::min(contentHeight(2), limit), 12.5) << "as tall as the page or the limit allows";
  // The page scrolls within the cut frame: its finish button is reachable.
  EXPECT_TRUE(exists(key("signin_sheet.finish")));
}

INSTANTIATE_TEST_SUITE_P(Windows, WideLimitTest,
                         ::testing::Values(WideLimitCase{"short window", {1000, 460}, 0},
                                           WideLimitCase{"keyboard", {1280, 720}, 320},
                                           WideLimitCase{"keyboard over the window", {1280, 720}, 800}),
                         [](const auto& info) { return nameOf(info.param.name); });

TEST_F(EmailPhoneSheetTest, AResizeKeepsThePageAndFollowsTheNewForm) {
  openSheet();
  sendCode();
  ASSERT_EQ(pageShown(), 1);
  // A half-typed code shows whether the field's text survives the change between the narrow and
  // wide forms.
  type("signin_sheet.code", "12");
  tester.setWindowSize({600, 1000});
  run(300ms);
  EXPECT_EQ(pageShown(), 1);
  // The 1000-high narrow window gives 0.45 × 1000 = 450.
  EXPECT_NEAR(sheetHeight(), 450, 0.5);
  tester.setWindowSize(testing::kWideWindow);
  run(600ms);
  EXPECT_EQ(pageShown(), 1);
  EXPECT_TRUE(exists(key("signin_sheet.gap")));
  EXPECT_NEAR(frameHeight(), contentHeight(1), 0.5);
  // The same text after two resizes means the code field kept its controller through the rebuilds.
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.code")).controller->text(), "12");
}

TEST_F(EmailPhoneSheetTest, PagesCannotBeSwiped) {
  openSheet();
  // A 300-wide leftward drag must not turn the page; pages change only through the sheet's own
  // buttons.
  tester.drag(key("signin_sheet.pager"), {-300, 0});
  run(500ms);
  EXPECT_EQ(pageShown(), 0);
}

TEST_F(EmailPhoneSheetTest, CloseShutsTheSheetAndLeavesTheSignInScreen) {
  openSheet();
  tap("signin_sheet.close");
  run(500ms);
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  // Closing removes only the sheet; the sign-in screen's e-mail button is still there.
  EXPECT_TRUE(exists(key("signin.email")));

  // Nothing survives: a new sheet starts on e-mail.
  tester.tap(key("signin.email"));
  run(600ms);
  // Phone is chosen in this second sheet so that the third sheet can show the choice was not kept.
  tap("signin_sheet.method", "phone");
  EXPECT_TRUE(shows("Enter your phone"));
  tap("signin_sheet.close");
  run(500ms);
  tester.tap(key("signin.email"));
  run(600ms);
  EXPECT_TRUE(shows("Enter your Email"));
  EXPECT_EQ(pageShown(), 0);
}

TEST_F(EmailPhoneSheetTest, EscapeClosesTheSheet) {
  openSheet();
  tester.sendKey(Keys::escape);
  run(500ms);
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
}

// The keyboard stays in the open sheet: Tab reaches each of its controls
// once (the screen under it never), in English and in Arabic, and Escape
// gives the focus back to the button that opened it.
class SheetKeyboardTest : public EmailPhoneSheetTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SheetKeyboardTest, TabStaysInTheSheetAndReachesEachControlOnce) {
  language = GetParam();
  // Semantics must be on for the tab walk and focusedName to read control labels.
  tester.platform().setSemanticsEnabled(true);
  router = openPath(table, "/signin");
  run(100ms);
  // The labels of the screen's own controls, in Tab order, before the sheet opens.
  const std::vector<std::string> screen = testing::tabWalk(tester).names;
  // The e-mail button opens it from the keyboard (the walk ended where it
  // started).
  const std::string opener = "button " + S::current()->signin_with(S::current()->email_or_phone());
  const auto at = std::find(screen.begin(), screen.end(), opener);
  ASSERT_NE(at, screen.end()) << ::testing::PrintToString(screen);
  // Tabbing as many times as there are controls before the opener lands the focus on it.
  for (auto it = screen.begin(); it != at; ++it) tester.sendKey(Keys::tab);
  run(100ms);
  ASSERT_EQ(testing::focusedName(tester), opener);
  tester.sendKey(Keys::enter);
  run(600ms);
  ASSERT_TRUE(exists(key("signin_sheet.pager")));
  // Fails by itself if a control in the sheet is skipped or reached twice, and returns the labels
  // in the order reached.
  const std::vector<std::string> reached = testing::expectTabReachesEveryControlOnce(tester);
  for (const std::string& control : screen) {
    EXPECT_EQ(std::count(reached.begin(), reached.end(), control), 0) << control << " is under the sheet";
  }
  tester.sendKey(Keys::escape);
  run(500ms);
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  // When the sheet closes, the focus goes back to the control that opened it.
  EXPECT_EQ(testing::focusedName(tester), opener);
}

// Arabic runs right to left, which reverses the layout but must not change the set of controls Tab
// reaches.
INSTANTIATE_TEST_SUITE_P(Languages, SheetKeyboardTest, ::testing::Values("en", "ar"));

// --- the contact page: the input checks ------------------------------------------------

// Given this text in the field, with e-mail or phone chosen, Continue sends
// this value, or shows this error line and sends nothing.
struct ContactCase {
  const char* name;
  bool email;
  std::string typed;
  // When set, exactly one request carrying this value is expected, and error is ignored.
  std::optional<std::string> sent;
  // Compared only when sent is empty; value_or("") turns a case missing its error into a mismatch
  // with any shown text.
  std::optional<std::string> error;
};

void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class ContactCheckTest : public EmailPhoneSheetTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactCheckTest, SendsAValidContactTrimmedAndRefusesTheRest) {
  const ContactCase& c = GetParam();
  openSheet();
  if (!c.email) tap("signin_sheet.method", "phone");
  // NoAnswer leaves the request pending, so the test counts sends without a reply changing the
  // page.
  transport->answerOnly("User/SignIn", testing::NoAnswer{});
  type("signin_sheet.contact", c.typed);
  tap("signin_sheet.continue");
  if (c.sent) {
    ASSERT_EQ(transport->countSentTo("User/SignIn"), 1u);
    EXPECT_EQ(lastParamsTo("User/SignIn"),
              (Params{{"type", c.email ? "email" : "phone"}, {"value", *c.sent}, {"language", "sv"}}));
    EXPECT_FALSE(exists(key("signin_sheet.contact_error")));
  } else {
    EXPECT_EQ(transport->countSentTo("User/SignIn"), 0u);
    ASSERT_TRUE(exists(key("signin_sheet.contact_error")));
    EXPECT_EQ(textOf("signin_sheet.contact_error"), c.error.value_or(""));
  }
}

// Emails are trimmed and need a single @ and a dot after it, not at the end. Text that is only
// spaces counts as empty. Phones are counted by characters, not digits: "555-12 3 4" is ten
// characters with seven digits and passes, while "555123456" has nine and fails. Letters, an @ or
// a second plus are refused.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactCheckTest,
    ::testing::Values(ContactCase{"email", true, "ann@example.com", "ann@example.com", {}},
                      ContactCase{"email with spaces around", true, "  ann@example.com \t", "ann@example.com", {}},
                      ContactCase{"email with a short domain", true, "a@b.c", "a@b.c", {}},
                      ContactCase{"email without a dot after the at", true, "ann@example", {}, "Invalid email format"},
                      ContactCase{"email with two ats", true, "ann@ex@ample.com", {}, "Invalid email format"},
                      ContactCase{"email without an at", true, "ann.example.com", {}, "Invalid email format"},
                      ContactCase{"email ending in a dot", true, "ann@example.", {}, "Invalid email format"},
                      ContactCase{"empty email", true, "", {}, "Please enter email"},
                      ContactCase{"email of spaces", true, "   ", {}, "Please enter email"},
                      ContactCase{"phone as written", false, "+1 (555) 123-4567", "+1 (555) 123-4567", {}},
                      ContactCase{"ten digits", false, "5551234567", "5551234567", {}},
                      ContactCase{"dashes and spaces count", false, "555-12 3 4", "555-12 3 4", {}},
                      ContactCase{"nine characters", false, "555123456", {}, "Invalid phone format"},
                      ContactCase{"five digits", false, "12345", {}, "Invalid phone format"},
                      ContactCase{"a second plus", false, "+1+5551234567", {}, "Invalid phone format"},
                      ContactCase{"letters", false, "555123456a", {}, "Invalid phone format"},
                      ContactCase{"an email as a phone", false, "ann@example.com", {}, "Invalid phone format"},
                      ContactCase{"empty phone", false, "", {}, "Please enter phone number"},
                      ContactCase{"phone of spaces", false, "  ", {}, "Please enter phone number"}),
    [](const auto& info) { return nameOf(info.param.name); });

TEST_F(EmailPhoneSheetTest, SwitchingKeepsTheTextAndTheErrorUntilTheNextCheck) {
  openSheet();
  EXPECT_TRUE(shows("Enter your Email"));
  type("signin_sheet.contact", "ann@example");
  tap("signin_sheet.continue");
  // The error stays shown while the choice changes; only the next Continue checks again, now by
  // the phone rules.
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid email format");

  tap("signin_sheet.method", "phone");
  EXPECT_TRUE(shows("Enter your phone"));
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.contact")).controller->text(), "ann@example");
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid email format");

  tap("signin_sheet.continue");
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid phone format");
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 0u);
}

// A refused contact is corrected where it was typed: the field keeps the
// keyboard focus, whether the check ran from Continue or from Enter.
TEST_F(EmailPhoneSheetTest, ARefusedContactKeepsTheFieldFocused) {
  // The field is looked up again on every call, so each check reads the current view.
  const auto focused = [&] { return tester.viewOf<TextField>(field("signin_sheet.contact")).focusNode->hasFocus(); };
  openSheet();
  type("signin_sheet.contact", "ann@example");
  ASSERT_TRUE(focused());
  tap("signin_sheet.continue");
  run(500ms);
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid email format");
  EXPECT_TRUE(focused()) << "after Continue";

  // A different invalid value, sent with Enter rather than Continue, must be refused the same way.
  type("signin_sheet.contact", "ann@example.");
  tester.sendKey(Keys::enter);
  run(500ms);
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid email format");
  EXPECT_TRUE(focused()) << "after Enter";
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 0u);
}

TEST_F(EmailPhoneSheetTest, TheFieldAndItsHintFollowTheChoice) {
  openSheet();
  // Fetched again after the switch so that the check reads the view built for the new choice.
  const TextField* contact = &tester.viewOf<TextField>(field("signin_sheet.contact"));
  EXPECT_EQ(contact->keyboardType, KeyboardType::email);
  EXPECT_TRUE(shows("name@example.com"));
  tap("signin_sheet.method", "phone");
  contact = &tester.viewOf<TextField>(field("signin_sheet.contact"));
  EXPECT_EQ(contact->keyboardType, KeyboardType::phone);
  EXPECT_TRUE(shows("+1 (555) 123-4567"));
}

TEST_F(EmailPhoneSheetTest, TheInputChecksStayEnglishInEveryLanguage) {
  // Under German the error lines are still the English strings.
  language = "de";
  openSheet();
  tap("signin_sheet.continue");
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Please enter email");
  type("signin_sheet.contact", "x@y");
  tap("signin_sheet.continue");
  EXPECT_EQ(textOf("signin_sheet.contact_error"), "Invalid email format");
}

TEST_F(EmailPhoneSheetTest, InArabicAddressesCodesAndHandlesStillReadLeftToRight) {
  language = "ar";
  // The direction of the nearest Directionality above the field.
  const auto leftToRight = [this](std::string_view element) {
    TextDirection nearest = TextDirection::ltr;
    for (Node* node : tester.findAll(find::byType<Directionality>())) {  // outermost first
      // Matches by node identity, so the descendant search starts from this Directionality alone.
      const Finder self = find::byPredicate("that node", [node](const Node& n) { return &n == node; });
      if (tester.exists(find::descendant(self, key(element)))) {
        nearest = node->view()->as<Directionality>()->textDirection;
      }
    }
    return nearest == TextDirection::ltr;
  };
  openSheet();
  EXPECT_TRUE(leftToRight("signin_sheet.contact"));
  toRegistration();
  EXPECT_TRUE(leftToRight("signin_sheet.code"));
  EXPECT_TRUE(leftToRight("signin_sheet.username"));
  // The display name is the one field here that follows Arabic's right-to-left direction.
  EXPECT_FALSE(leftToRight("signin_sheet.display_name")) << "a name runs in the language's direction";
}

TEST_F(EmailPhoneSheetTest, TheFieldIsReadyForTypingAndEnterSends) {
  openSheet();
  // The contact field holds the primary focus as soon as the sheet opens, so typing needs no tap
  // first.
  EXPECT_TRUE(tester.viewOf<TextField>(field("signin_sheet.contact")).focusNode->hasPrimaryFocus());
  transport->answerOnly("User/SignIn", testing::NoAnswer{});
  type("signin_sheet.contact", "ann@example.com");
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 1u);
}

// --- the contact page: sending ------------------------------------------------------

TEST_F(EmailPhoneSheetTest, WhileSendingTheButtonSpinsAndTwoTapsSendOneRequest) {
  openSheet();
  transport->answerOnly("User/SignIn", testing::NoAnswer{});
  type("signin_sheet.contact", "ann@example.com");
  tester.tap(key("signin_sheet.continue"));
  // Both taps land before the next frame rebuilds the button as disabled. Only one request must
  // still leave, as must the later tap and Enter while it is pending.
  tester.tap(key("signin_sheet.continue"));  // the same frame: not disabled yet
  tester.pump();
  tap("signin_sheet.continue");
  tester.sendKey(Keys::enter);
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 1u);
  // Busy stays set because NoAnswer never completes the request, and the field is disabled along
  // with the button.
  EXPECT_TRUE(tester.viewOf<PrimaryButton>(key("signin_sheet.continue")).busy);
  EXPECT_FALSE(tester.viewOf<TextField>(field("signin_sheet.contact")).enabled);
}

TEST_F(EmailPhoneSheetTest, ACodeSentTurnsToTheCodePageWhichGetsTheFocusLater) {
  openSheet();
  transport->answerOnly("User/SignIn", replyFixture("auth/code_sent"));
  type("signin_sheet.contact", " ann@example.com ");
  tap("signin_sheet.continue");
  // 350 ms is enough for the page turn to show the code page.
  run(350ms);
  EXPECT_EQ(pageShown(), 1);
  // The text uses the masked recipient from the reply, wrapped by isolateDirection so the address
  // keeps its own direction inside the sentence.
  EXPECT_EQ(textOf("signin_sheet.sent_to"),
            "We sent it to " + isolateDirection("an**@example.com") + ". The code is valid for 10 minutes");
  run(350ms);
  // The code field gets its focus only between 700 and 800 ms after the tap, after the turn has
  // finished.
  EXPECT_FALSE(tester.viewOf<TextField>(field("signin_sheet.code")).focusNode->hasPrimaryFocus());
  run(100ms);
  EXPECT_TRUE(tester.viewOf<TextField>(field("signin_sheet.code")).focusNode->hasPrimaryFocus());
}

TEST_F(EmailPhoneSheetTest, WithoutARecipientTheCodePageNamesTheTypedContact) {
  openSheet();
  // With no recipient in the reply, the sentence names the typed contact, trimmed.
  sendCode("  ann@example.com ", replyFixture("auth/code_sent_no_recipient"));
  EXPECT_EQ(textOf("signin_sheet.sent_to"),
            "We sent it to " + isolateDirection("ann@example.com") + ". The code is valid for 10 minutes");
}

TEST_F(EmailPhoneSheetTest, SuccessWithoutASessionTokenOnlyEndsTheSending) {
  openSheet();
  // The reply has success and a recipient but no session token; the sheet stays on the contact
  // page, shows no alert and clears busy.
  sendCode("ann@example.com", FakeReply{200, R"({"success":true,"to":"an**@example.com"})"});
  EXPECT_EQ(pageShown(), 0);
  EXPECT_FALSE(alert());
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(key("signin_sheet.continue")).busy);
}

// Given this answer to User/SignIn with e-mail or phone chosen, this alert.
struct RefusalCase {
  const char* name;
  bool email;
  // Either a FakeReply with a status and body, or an engine::Error for a failed connection.
  testing::FakeAnswer reply;
  std::string alert;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public EmailPhoneSheetTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsTheAlertOfTheRefusalAndStaysOnTheContactPage) {
  openSheet();
  if (!GetParam().email) tap("signin_sheet.method", "phone");
  sendCode(GetParam().email ? "ann@example.com" : "+1 555 123 0000", GetParam().reply);
  EXPECT_EQ(alert(), GetParam().alert);
  EXPECT_EQ(pageShown(), 0);
  // A refusal from the server shows as an alert, never as the inline contact error.
  EXPECT_FALSE(exists(key("signin_sheet.contact_error")));
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(key("signin_sheet.continue")).busy);
}

// Shared by every refusal that is not worded specifically: an unknown code, no message, a status
// 500 with an error member, a body that is not JSON, or a failed connection.
const std::string kErrorOccurred = "An error occurred. Please try again later.";

// The message is pasted into the JSON text as it is, so it must not contain quotes or backslashes.
FakeReply refused(const std::string& message) {
  return FakeReply{200, R"({"success":false,"message":")" + message + R"("})"};
}

// Of these replies, only failed_to_send_otp and invalid_value are worded by the e-mail or phone
// choice.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusalTest,
    ::testing::Values(
        RefusalCase{"email undeliverable", true, refused("failed_to_send_otp"),
                    "We cannot send the code to this e-mail"},
        RefusalCase{"phone undeliverable", false, refused("failed_to_send_otp"),
                    "We cannot send the code to this phone number"},
        RefusalCase{"too many attempts", true, refused("too_many_attempts"),
                    "Too many attempts. Please try again later."},
        RefusalCase{"invalid email", true, refused("invalid_value"), "Provided e-mail is incorrect"},
        RefusalCase{"invalid phone", false, refused("invalid_value"), "Provided phone number is incorrect"},
        RefusalCase{"other code", true, refused("server_busy"), kErrorOccurred},
        RefusalCase{"no code", true, FakeReply{200, R"({"success":false})"}, kErrorOccurred},
        RefusalCase{"an error member", true, FakeReply{500, R"({"success":false,"error":"boom"})"}, kErrorOccurred},
        RefusalCase{"not JSON", true, FakeReply{502, "<html>bad gateway</html>"}, kErrorOccurred},
        RefusalCase{"no connection", true, engine::Error("refused", engine::Error::Kind::socket), kErrorOccurred}),
    [](const auto& info) { return nameOf(info.param.name); });

TEST_F(EmailPhoneSheetTest, InvalidValueIsWordedByTheChoiceWhenTheReplyArrives) {
  // With held prompts, the offline prompt stays open until answerPrompt, so the test can act while
  // the request waits.
  holdPrompts = true;
  openSheet();
  // The first send fails at the socket and raises the offline prompt; the retry gets the refusal
  // queued next.
  transport->answerOnly("User/SignIn", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("User/SignIn", refused("invalid_value"));
  tap("signin_sheet.method", "phone");
  type("signin_sheet.contact", "5551234567");
  tap("signin_sheet.continue");
  ASSERT_EQ(prompts, 1) << "the offline prompt holds the request";
  // The choice changes to e-mail while the phone request waits behind the prompt.
  tap("signin_sheet.method", "email");
  answerPrompt(true);
  run(100ms);
  // The wording follows the choice at the time the reply arrives, not the one the request was sent
  // with.
  EXPECT_EQ(alert(), "Provided e-mail is incorrect");
}

TEST_F(EmailPhoneSheetTest, AReplyAfterTheSheetClosedTouchesNothing) {
  holdPrompts = true;
  openSheet();
  transport->answerOnly("User/SignIn", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("User/SignIn", replyFixture("auth/code_sent"));
  type("signin_sheet.contact", "ann@example.com");
  tap("signin_sheet.continue");
  // The sheet is closed while the offline prompt still holds the request.
  tap("signin_sheet.close");
  run(500ms);
  answerPrompt(true);
  run(1s);
  // Two sends, the failed first and the retry made after the prompt, yet the retry's reply shows
  // no alert and does not bring the sheet back.
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 2u);
  EXPECT_FALSE(alert());
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
}

}  // namespace
}  // namespace quibs
