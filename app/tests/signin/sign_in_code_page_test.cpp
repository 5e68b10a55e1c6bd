// The sign-in sheet's code page: the code's form, the verification and the
// second's pause after it, what each answer leads to, a returning user's
// sign-in, resending, and the code page of the bot mode.
#include <gtest/gtest.h>

#include <deque>

#include "engine/error.h"
#include "kit/buttons/primary.h"
#include "services/session/token_storage.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "sign_in_sheet_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/rich_text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::FakeReply;
using testing::Params;
using testing::replyFixture;

// The generic alert shared by refusals that have no text of their own.
const std::string kErrorOccurred = "An error occurred. Please try again later.";
const std::string kTooShort = "The code provided is too short";

// Turns a case's name into one gtest accepts by replacing each byte that is not alphanumeric with
// '_', e.g. "invalid code" becomes "invalid_code"; the cast to unsigned char keeps isalnum defined
// for bytes above 127.
std::string nameOf(const char* name) {
  std::string out = name;
  for (auto& c : out) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

class CodePageTest : public testing::SignInSheetTest {
 protected:
  // The sheet on its code page, after a code went to ann@example.com.
  void toCodePage() {
    openSheet();
    // The contact has spaces on both sides, so later checks can tell the trimmed text from the raw
    // one.
    sendCode(" ann@example.com ");
    // Page 1 is the code page; the contact page is 0 and registration 2, as the other tests use
    // them.
    ASSERT_EQ(pageShown(), 1);
  }
  // The Verify button's busy flag is up while a verification is in flight.
  bool verifyBusy() const { return tester.viewOf<PrimaryButton>(key("signin_sheet.verify")).busy; }
  std::optional<std::string> errorLine() const {
    // Returns nullopt when no error line exists at all, so "none shown" differs from an empty
    // line.
    if (!exists(key("signin_sheet.error"))) return std::nullopt;
    return textOf("signin_sheet.error");
  }
};

// Given this text in the code field, the code is refused as too short and
// nothing is sent; Verify says the same.
class CodeFormTest : public CodePageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CodeFormTest, ACodeOfAnotherFormNeverReachesTheService) {
  toCodePage();
  // An answer is queued, so a request that did get out would be answered and counted rather than
  // hang unseen.
  transport->answerOnly("User/VerifyCode", replyFixture("auth/verified_existing"));
  type("signin_sheet.code", GetParam());
  EXPECT_EQ(transport->countSentTo("User/VerifyCode"), 0u);
  tap("signin_sheet.verify");
  EXPECT_EQ(alert(), kTooShort);
  EXPECT_EQ(transport->countSentTo("User/VerifyCode"), 0u);
  EXPECT_FALSE(verifyBusy());
}

// The values are empty, five digits, a space inside, a letter inside, six fullwidth digits (not
// ASCII) and a leading space before four digits; names use the index because the values hold
// characters a test name cannot.
INSTANTIATE_TEST_SUITE_P(Codes, CodeFormTest,
                         ::testing::Values("", "12345", "12 456", "12a456", "１２３４５６", " 1234"),
                         [](const auto& info) { return "code_" + std::to_string(info.index); });

TEST_F(CodePageTest, TheSixthDigitSendsTheCodeWithTheTypedContactAndTheSessionToken) {
  toCodePage();
  // NoAnswer leaves the request pending, so the busy state stays visible after it is sent.
  transport->answerOnly("User/VerifyCode", testing::NoAnswer{});
  type("signin_sheet.code", "12345");
  EXPECT_EQ(transport->countSentTo("User/VerifyCode"), 0u);
  // The sixth digit alone sends the code, with no tap on Verify; pump lets the keystroke be
  // processed.
  tester.sendKey('6', 0, "6");
  tester.pump();
  ASSERT_EQ(transport->countSentTo("User/VerifyCode"), 1u);
  // The contact as typed (trimmed), not the masked recipient.
  EXPECT_EQ(lastParamsTo("User/VerifyCode"),
            (Params{{"session_token", "st-1"}, {"code", "123456"}, {"recipient", "ann@example.com"}}));
  // The button stays busy while the pending request has no answer.
  EXPECT_TRUE(verifyBusy());
  // Only the SignIn sent by toCodePage; verifying sends no new one.
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 1u);
}

TEST_F(CodePageTest, VerifyIsDisabledWhileBusySoTwoTapsSendOneRequest) {
  toCodePage();
  transport->answerOnly("User/VerifyCode", testing::NoAnswer{});
  type("signin_sheet.code", "12345");
  tap("signin_sheet.verify");  // too short: an alert
  type("signin_sheet.code", "123456");
  // The second tap lands while the button is busy and disabled, so it is ignored and one request
  // goes out.
  tap("signin_sheet.verify");
  tap("signin_sheet.verify");
  EXPECT_EQ(transport->countSentTo("User/VerifyCode"), 1u);
}

TEST_F(CodePageTest, TheAnswerIsActedOnASecondAfterItCame) {
  toCodePage();
  transport->answerOnly("User/VerifyCode", replyFixture("auth/verified_new_contact"));
  type("signin_sheet.code", "123456");
  // At 950 ms the answer has already come, yet the sheet is still on the code page and busy: the
  // answer is held back.
  run(950ms);
  EXPECT_EQ(pageShown(), 1);
  EXPECT_TRUE(verifyBusy());
  // By 1400 ms it has been acted on, so the pause lies between 950 and 1400 ms.
  run(450ms);
  EXPECT_EQ(pageShown(), 2);
}

// Given this answer to the verification, the user sees this.
struct VerifyCase {
  const char* name;
  testing::FakeAnswer reply;
  std::optional<std::string> alert;
  std::optional<std::string> errorLine;
  int page;
};

// gtest prints only the case's name when a case fails, not the bytes of the struct.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.name; }

class VerifyReplyTest : public CodePageTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(VerifyReplyTest, EachAnswerLeadsWhereItShould) {
  const VerifyCase& c = GetParam();
  toCodePage();
  enterCode("123456", c.reply);
  run(400ms);
  EXPECT_EQ(alert(), c.alert);
  EXPECT_EQ(pageShown(), c.page);
  // No answer here signs the user in or leaves the route under the sheet.
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_EQ(location(), "/signin");
  // The error line and the button's state are checked only for cases that stay on the code page.
  if (c.page == 1) {
    EXPECT_EQ(errorLine(), c.errorLine);
    EXPECT_FALSE(verifyBusy());
  }
}

FakeReply refused(const std::string& message) {
  // An HTTP 200 reply with success false and this message code; the message is spliced into the
  // JSON as it is, so it must hold no quote or backslash.
  return FakeReply{200, R"({"success":false,"message":")" + message + R"("})"};
}

// Known codes get their own alert and unknown ones the generic alert; a "true" given as text is
// not taken as success; a success with neither token nor a real new_user flag does nothing
// visible; HTTP errors, bodies that are not JSON and socket errors go to the error line instead of
// an alert; only the new-contact reply moves to page 2.
INSTANTIATE_TEST_SUITE_P(
    Replies, VerifyReplyTest,
    ::testing::Values(
        VerifyCase{"invalid code", refused("invalid_otp"), "The code provided is invalid", {}, 1},
        VerifyCase{"too many attempts", refused("too_many_attempts"), kErrorOccurred, {}, 1},
        VerifyCase{"no message", FakeReply{200, R"({"success":false})"}, kErrorOccurred, {}, 1},
        VerifyCase{"success as text", FakeReply{200, R"({"success":"true","token":"t"})"}, kErrorOccurred, {}, 1},
        VerifyCase{"neither token nor new user", FakeReply{200, R"({"success":true})"}, {}, {}, 1},
        VerifyCase{"new user as text", FakeReply{200, R"({"success":true,"new_user":"true"})"}, {}, {}, 1},
        VerifyCase{"an error member", FakeReply{500, R"({"success":false,"error":"boom"})"}, {}, kErrorOccurred, 1},
        VerifyCase{"not JSON", FakeReply{502, "<html>bad gateway</html>"}, {}, kErrorOccurred, 1},
        VerifyCase{"connection refused", engine::Error("refused", engine::Error::Kind::socket), {}, kErrorOccurred, 1},
        VerifyCase{"new contact", replyFixture("auth/verified_new_contact"), {}, {}, 2}),
    [](const auto& info) { return nameOf(info.param.name); });

TEST_F(CodePageTest, ANewContactGoesOnToTheRegistrationPageWithEmptyFields) {
  toCodePage();
  enterCode("123456", replyFixture("auth/verified_new_contact"));
  run(400ms);
  ASSERT_EQ(pageShown(), 2);
  EXPECT_TRUE(shows("Complete your profile"));
  // The user-name field starts with "@" alone and the display name empty.
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.username")).controller->text(), "@");
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.display_name")).controller->text(), "");
}

// A token store whose writes wait until released: what happens before and
// after the session is stored.
class HeldTokenStorage final : public TokenStorage {
 public:
  // The map is shared with the fixture's store, so the test can read what the sign-in wrote; read
  // and remove act on it at once and are never held.
  explicit HeldTokenStorage(std::shared_ptr<std::map<std::string, std::string>> data) : data_(std::move(data)) {}
  engine::Future<std::optional<std::string>> read(std::string key) override {
    auto it = data_->find(key);
    return engine::Future<std::optional<std::string>>::ready(
        it == data_->end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  engine::Future<void> write(std::string key, std::string value) override {
    // While holding, a write is queued with its own completer and the caller gets that future,
    // which stays pending until release or fail.
    if (!holding_) {
      (*data_)[key] = std::move(value);
      return engine::readyFuture();
    }
    // The completer starts empty and is completed only from fail or release.
    held_.push_back({std::move(key), std::move(value), {}});
    return held_.back().done.future();
  }
  engine::Future<void> remove(std::string key) override {
    data_->erase(key);
    return engine::readyFuture();
  }
  std::size_t heldCount() const { return held_.size(); }
  // Fails the writes held (a keyring that is gone, or a prompt refused).
  void fail() {
    while (!held_.empty()) {
      // Each write is moved out and popped before it is completed; a failed write never reaches
      // the map.
      auto write = std::move(held_.front());
      held_.pop_front();
      write.done.completeError(engine::Error("the keyring refused"));
    }
  }
  // Completes the writes held and every later one.
  void release() {
    // Holding is cleared first, so a write made by code that runs when a future completes goes
    // straight to the map instead of being queued again.
    holding_ = false;
    while (!held_.empty()) {
      auto write = std::move(held_.front());
      held_.pop_front();
      (*data_)[write.key] = write.value;
      write.done.complete();
    }
  }

 private:
  struct Write {
    std::string key;
    std::string value;
    engine::Completer<void> done;
  };
  std::shared_ptr<std::map<std::string, std::string>> data_;
  std::deque<Write> held_;
  // Writes are held from construction until release is called.
  bool holding_ = true;
};

TEST_F(CodePageTest, AReturningUserIsGreetedOnceTheSessionIsStoredThenGoesToTheProfile) {
  auto storage = std::make_unique<HeldTokenStorage>(store);
  HeldTokenStorage* held = storage.get();
  // The held store replaces the fixture's services over the same map, and this happens before the
  // sheet opens so the sign-in uses it.
  services = makeServices(transport, std::move(storage));
  toCodePage();
  enterCode("123456", replyFixture("auth/verified_existing"));

  // The base time for the expiries: token_expiry is this plus 3600 and refresh_token_expiry this
  // plus 2592000 (30 × 86400).
  const std::int64_t signedInAt = now();
  // The sheet and the page under it wait for the session.
  EXPECT_EQ(location(), "/signin");
  EXPECT_TRUE(exists(key("signin_sheet.pager")));
  // While writes are held, the welcome has not been shown: the greeting waits for the session to
  // be stored.
  EXPECT_GT(held->heldCount(), 0u);
  EXPECT_FALSE(alert());

  held->release();
  run(600ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  EXPECT_TRUE(shows("profile of ann"));
  EXPECT_EQ(alert(), "Welcome back!");
  EXPECT_EQ((*store)["auth_token"], "access-ann");
  EXPECT_EQ((*store)["refresh_token"], "refresh-ann");
  EXPECT_EQ((*store)["user_id"], "u42");
  EXPECT_EQ((*store)["username"], "ann");
  EXPECT_EQ((*store)["session_id"], "s9");
  EXPECT_EQ((*store)["token_expiry"], std::to_string(signedInAt + 3600));
  EXPECT_EQ((*store)["refresh_token_expiry"], std::to_string(signedInAt + 2592000));
}

TEST_F(CodePageTest, ASessionThatCannotBeStoredIsSaidAndTheUserStaysSignedOut) {
  auto storage = std::make_unique<HeldTokenStorage>(store);
  HeldTokenStorage* held = storage.get();
  services = makeServices(transport, std::move(storage));
  toCodePage();
  enterCode("123456", replyFixture("auth/verified_existing"));
  ASSERT_GT(held->heldCount(), 0u);

  // Failing the held writes gives the generic alert, and the user is not signed in.
  held->fail();
  run(600ms);
  EXPECT_EQ(alert(), "An error occurred. Please try again later.");
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_TRUE(exists(key("signin_sheet.pager"))) << "the sheet stays for another try";
  EXPECT_EQ(location(), "/signin");
}

// A profile whose page replaces the one under the sheet (outside the shell,
// here) cannot take the sheet or the welcome along: they close and show
// first, and the move comes after.
TEST_F(CodePageTest, AReturningUserIsGreetedWhereverTheProfileLeads) {
  // The route table is replaced before the sheet opens, so the profile route lies outside the
  // shell.
  table = routes(Profiles::outsideTheShell);
  toCodePage();
  enterCode("123456", replyFixture("auth/verified_existing"));
  run(600ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  EXPECT_EQ(alert(), "Welcome back!");
  EXPECT_EQ(location(), "/ann");
  EXPECT_TRUE(shows("profile of ann"));
}

// Given a verification that succeeded with a token of this form, nothing is
// stored or shown, and the user stays where they were.
class UnusableTokenTest : public CodePageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableTokenTest, NothingIsStoredAndTheSheetStays) {
  toCodePage();
  // Each reply has success true but one field of the wrong JSON type: a numeric token or
  // refresh_token, an expiry given as text, or an object as user_id.
  enterCode("123456", FakeReply{200, GetParam()});
  run(600ms);
  EXPECT_EQ(location(), "/signin");
  EXPECT_FALSE(services->auth->isLoggedIn());
  // An empty store means not even part of the session was written.
  EXPECT_TRUE(store->empty());
  EXPECT_TRUE(exists(key("signin_sheet.pager")));
  EXPECT_FALSE(alert());
}

INSTANTIATE_TEST_SUITE_P(Replies, UnusableTokenTest,
                         ::testing::Values(R"({"success":true,"token":42,"username":"ann"})",
                                           R"({"success":true,"token":"t","refresh_token":7,"username":"ann"})",
                                           R"({"success":true,"token":"t","token_expires_in":"3600","username":"ann"})",
                                           R"({"success":true,"token":"t","user_id":{"id":1},"username":"ann"})"),
                         [](const auto& info) { return "reply_" + std::to_string(info.index); });

TEST_F(CodePageTest, ANumericIdIsStoredAsText) {
  toCodePage();
  // A numeric user_id is accepted, unlike an object, and is stored as its decimal text.
  enterCode("123456", FakeReply{200, R"({"success":true,"token":"t","user_id":42,"username":"ann"})"});
  run(600ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_EQ((*store)["user_id"], "42");
}

TEST_F(CodePageTest, ClosingDuringTheSecondsPauseDropsTheAnswer) {
  toCodePage();
  transport->answerOnly("User/VerifyCode", replyFixture("auth/verified_existing"));
  type("signin_sheet.code", "123456");
  // The sheet is closed 300 ms in, well inside the second's pause, and 1500 ms later the answer
  // would have been acted on.
  run(300ms);
  tap("signin_sheet.close");
  run(1500ms);
  EXPECT_EQ(location(), "/signin");
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_FALSE(alert());
}

TEST_F(CodePageTest, BackReturnsToTheContactPageWithItsText) {
  toCodePage();
  tap("signin_sheet.back");
  run(400ms);
  EXPECT_EQ(pageShown(), 0);
  // The contact field keeps its text as typed, spaces included.
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.contact")).controller->text(), " ann@example.com ");
}

TEST_F(CodePageTest, ResendSendsTheContactAgainAndTheNewTokenIsUsed) {
  toCodePage();
  // A partial code, so the test can see resend clear it.
  type("signin_sheet.code", "12");
  // The new answer brings another session token and another masked recipient.
  transport->answerOnly("User/SignIn", FakeReply{200, R"({"success":true,"session_token":"st-2","to":"x"})"});
  tap("signin_sheet.resend");
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 2u);
  // The second SignIn sends the same trimmed contact and type as the first.
  EXPECT_EQ(lastParamsTo("User/SignIn"), (Params{{"type", "email"}, {"value", "ann@example.com"}, {"language", "sv"}}));
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.code")).controller->text(), "");
  EXPECT_EQ(pageShown(), 1);
  // The field gets the focus back a moment later.
  tester.viewOf<TextField>(field("signin_sheet.code")).focusNode->unfocus();
  tester.pump();
  EXPECT_FALSE(tester.viewOf<TextField>(field("signin_sheet.code")).focusNode->hasPrimaryFocus());
  run(800ms);
  EXPECT_TRUE(tester.viewOf<TextField>(field("signin_sheet.code")).focusNode->hasPrimaryFocus());
  // The sent-to line now uses the "to" of the new answer.
  EXPECT_EQ(textOf("signin_sheet.sent_to"),
            "We sent it to " + isolateDirection("x") + ". The code is valid for 10 minutes");

  transport->answerOnly("User/VerifyCode", testing::NoAnswer{});
  type("signin_sheet.code", "654321");
  // The next code goes with the new session token but still with the typed contact as recipient.
  EXPECT_EQ(lastParamsTo("User/VerifyCode"),
            (Params{{"session_token", "st-2"}, {"code", "654321"}, {"recipient", "ann@example.com"}}));
}

TEST_F(CodePageTest, TheErrorLineClearsOnTheNextAttempt) {
  toCodePage();
  // A 500 reply puts the generic text in the error line.
  enterCode("123456", FakeReply{500, R"({"error":"boom"})"});
  ASSERT_TRUE(errorLine());
  transport->answerOnly("User/VerifyCode", testing::NoAnswer{});
  // Six digits send again, and starting that attempt clears the line.
  type("signin_sheet.code", "123457");
  EXPECT_FALSE(errorLine());
}

// --- bot mode -----------------------------------------------------------------------------

class BotCodePageTest : public CodePageTest {};

TEST_F(BotCodePageTest, OpensOnTheCodePageWithoutBackOrResend) {
  // In bot mode the sheet opens straight on the code page, without the contact page or its
  // controls.
  openBotSheet();
  EXPECT_EQ(pageShown(), 1);
  EXPECT_TRUE(shows("Enter the code from Telegram"));
  EXPECT_FALSE(exists(key("signin_sheet.back")));
  EXPECT_FALSE(exists(key("signin_sheet.resend")));
  EXPECT_TRUE(exists(key("signin_sheet.close")));
  EXPECT_FALSE(exists(key("signin_sheet.contact")));
}

TEST_F(BotCodePageTest, TheHintNamesTheBotAndATapOpensItOutsideTheApp) {
  openBotSheet();
  const std::string handle = isolateDirection(AppConfig::signInBotHandle());
  // The hint is one Text built from a span of three children: the words before, the handle and the
  // words after.
  const Text& hint = tester.viewOf<Text>(find::byType<Text>().within(key("signin_sheet.bot_hint")));
  ASSERT_TRUE(hint.span);
  EXPECT_EQ(hint.plainText(), "Message " + handle + " to get a code");
  ASSERT_EQ(hint.span->children.size(), 3u);
  EXPECT_EQ(hint.span->children[1].text, handle);
  EXPECT_EQ(hint.span->children[1].style.fontWeight, FontWeight::w600);
  // Only alpha is compared: the plain words' alpha equals that of the handle's colour at 0.7
  // opacity.
  EXPECT_EQ(hint.span->children[0].style.color->alpha(), hint.span->children[1].style.color->withOpacity(0.7).alpha());

  tap("signin_sheet.bot_hint");
  // opened records what was handed out to be opened; exactly one link, the bot's.
  EXPECT_EQ(opened, std::vector<std::string>{AppConfig::signInBotLink()});
  EXPECT_TRUE(AppConfig::signInBotLink().starts_with("https://"));
  // substr(1) drops the handle's first character before it is matched against the link's path.
  EXPECT_TRUE(AppConfig::signInBotLink().ends_with("/" + AppConfig::signInBotHandle().substr(1) + "?start=login"));
}

TEST_F(BotCodePageTest, TheCodeGoesWithTelegramAsRecipientAndSessionToken) {
  openBotSheet();
  transport->answerOnly("User/VerifyCode", testing::NoAnswer{});
  type("signin_sheet.code", "123456");
  // "telegram" goes as both session token and recipient, since no contact was sent first.
  EXPECT_EQ(lastParamsTo("User/VerifyCode"),
            (Params{{"session_token", "telegram"}, {"code", "123456"}, {"recipient", "telegram"}}));
  // Bot mode never sends a SignIn request.
  EXPECT_EQ(transport->countSentTo("User/SignIn"), 0u);
}

// Given the bot's new user with this name, the registration page starts
// with these fields.
struct BotPrefillCase {
  const char* name;
  // The raw JSON body of the verification answer.
  std::string reply;
  std::string username;
  std::string displayName;
};

void PrintTo(const BotPrefillCase& c, std::ostream* out) { *out << c.name; }

class BotPrefillTest : public CodePageTest, public ::testing::WithParamInterface<BotPrefillCase> {};

TEST_P(BotPrefillTest, ANewBotUserFindsTheRegistrationFilledFromTheReply) {
  openBotSheet();
  enterCode("123456", FakeReply{200, GetParam().reply});
  run(400ms);
  ASSERT_EQ(pageShown(), 2);
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.username")).controller->text(), GetParam().username);
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.display_name")).controller->text(), GetParam().displayName);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BotPrefillTest,
    ::testing::Values(BotPrefillCase{"names", testing::replyFixture("auth/verified_new_bot_user").body, "@tg_listener",
                                     "Telegram Listener"},
                      BotPrefillCase{"no names", R"({"success":true,"new_user":true,"telegram_id":"7"})", "@", ""},
                      BotPrefillCase{"blank user name", R"({"success":true,"new_user":true,"username":"  @ "})", "@",
                                     ""}),
    [](const auto& info) { return nameOf(info.param.name); });

}  // namespace
}  // namespace quibs
