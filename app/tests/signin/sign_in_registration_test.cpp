// The sign-in sheet's registration page: the user-name field that keeps its
// "@", the page's checks, the request with and without a picture, the
// refusals, and a new account's sign-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/buttons/primary.h"
#include "sign_in_sheet_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/image.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::FakeReply;
using testing::FilePart;
using testing::Params;
using testing::replyFixture;

const std::string kErrorOccurred = "An error occurred. Please try again later.";
// The local check's message; the server's own refusals below carry other texts.
const std::string kNicknameRule = "Nickname must be at least 3 characters and start with @";

// Same renaming as on the code page: each byte that is not alphanumeric becomes '_'.
std::string nameOf(const char* name) {
  std::string out = name;
  for (auto& c : out) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// The sample picture's path, fixed once; bytesOf gives its contents to compare with the upload.
const std::filesystem::path kPicture = testing::samplePicture();
using testing::bytesOf;

class RegistrationTest : public testing::SignInSheetTest {
 protected:
  void toRegistrationPage() {
    openSheet();
    toRegistration();
    ASSERT_EQ(pageShown(), 2);
  }
  std::string username() const { return tester.viewOf<TextField>(field("signin_sheet.username")).controller->text(); }
  std::optional<std::string> errorLine() const {
    if (!exists(key("signin_sheet.error"))) return std::nullopt;
    return textOf("signin_sheet.error");
  }
  // The user name is typed last, so it ends up in the focused field, which the Enter test below
  // relies on.
  void fill(const std::string& displayName, const std::string& name) {
    type("signin_sheet.display_name", displayName);
    type("signin_sheet.username", name);
  }
  // Only FinishRegistration is answered; the 100 ms lets the tap and the reply be handled.
  void finish(testing::FakeAnswer reply) {
    transport->answerOnly("User/FinishRegistration", std::move(reply));
    tap("signin_sheet.finish");
    run(100ms);
  }
  // Taps the avatar and waits for the picture the picker gives to be read.
  void pickAvatar() {
    tester.tap(key("signin_sheet.avatar"));
    // Up to 100 rounds of 20 ms with a condition that never holds, about 2 s, stopping as soon as
    // the picture is shown.
    for (int i = 0; i < 100 && !exists(key("signin_sheet.avatar_picture")); ++i) {
      tester.runUntil([] { return false; }, 20ms);
      tester.pump();
    }
  }
};

// Given this text entered into the user-name field, it reads this.
struct UsernameCase {
  const char* name;
  std::string entered;
  std::string shown;
};

void PrintTo(const UsernameCase& c, std::ostream* out) { *out << c.name; }

class UsernameFieldTest : public RegistrationTest, public ::testing::WithParamInterface<UsernameCase> {};

TEST_P(UsernameFieldTest, KeepsExactlyOneAtInFront) {
  toRegistrationPage();
  EXPECT_EQ(username(), "@");
  type("signin_sheet.username", GetParam().entered);
  EXPECT_EQ(username(), GetParam().shown);
  const TextEditingController& controller = *tester.viewOf<TextField>(field("signin_sheet.username")).controller;
  // The caret ends collapsed after the shown text; size() counts bytes, which is the same as
  // characters for these ASCII cases.
  EXPECT_EQ(controller.selection(), TextSelection::collapsed(GetParam().shown.size())) << "the caret at the end";
}

// Text that does not start with "@" loses every "@" and gets one in front; text that does start
// with it is kept as typed.
INSTANTIATE_TEST_SUITE_P(Names, UsernameFieldTest,
                         ::testing::Values(UsernameCase{"plain name", "ann", "@ann"},
                                           UsernameCase{"inner ats", "a@n@n", "@ann"},
                                           UsernameCase{"trailing at", "ann@", "@ann"},
                                           UsernameCase{"leading at kept", "@ann", "@ann"},
                                           UsernameCase{"further ats kept after a leading one", "@a@b", "@a@b"},
                                           UsernameCase{"emptied", "", "@"}),
                         [](const auto& info) { return nameOf(info.param.name); });

TEST_F(RegistrationTest, DeletingTheAtPutsItBackBeforeWhatIsTyped) {
  toRegistrationPage();
  tester.tap(field("signin_sheet.username"));
  tester.pump();
  tester.sendKey(Keys::end);
  // Backspace after the lone "@" deletes it, and the field shows "@" again.
  tester.sendKey(Keys::backspace);
  tester.pump();
  EXPECT_EQ(username(), "@");
  tester.sendKey(Keys::home);
  tester.sendKey(Keys::deleteKey);
  // With the "@" deleted from the front, letters typed after it still end up behind a new "@".
  tester.sendKey(Keys::letter('b'), 0, "b");
  tester.sendKey(Keys::letter('o'), 0, "o");
  tester.pump();
  EXPECT_EQ(username(), "@bo");
}

// Given these fields, Finish shows this error line or sends the request.
struct CheckCase {
  const char* name;
  std::string displayName;
  std::string username;
  // nullopt means the checks pass and the request goes out.
  std::optional<std::string> error;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class RegistrationCheckTest : public RegistrationTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RegistrationCheckTest, RefusesShortNamesAndEmptyDisplayNames) {
  const CheckCase& c = GetParam();
  toRegistrationPage();
  fill(c.displayName, c.username);
  finish(testing::NoAnswer{});
  if (c.error) {
    EXPECT_EQ(errorLine(), c.error);
    EXPECT_EQ(transport->countSentTo("User/FinishRegistration"), 0u);
  } else {
    EXPECT_FALSE(errorLine());
    ASSERT_EQ(transport->countSentTo("User/FinishRegistration"), 1u);
  }
}

// Length is counted in characters, the "@" included: "@é" has two characters (three bytes) and is
// refused, "@éé" has three and passes; a display name of spaces counts as empty; with both wrong,
// the user-name error is shown.
INSTANTIATE_TEST_SUITE_P(Fields, RegistrationCheckTest,
                         ::testing::Values(CheckCase{"two characters", "Ann", "@a", kNicknameRule},
                                           CheckCase{"the at alone", "Ann", "@", kNicknameRule},
                                           CheckCase{"two characters of two bytes", "Ann", "@é", kNicknameRule},
                                           CheckCase{"three characters", "Ann", "@ab", {}},
                                           CheckCase{"three characters beyond ascii", "Ann", "@éé", {}},
                                           CheckCase{"no display name", "", "@ann", "Please enter a display name"},
                                           CheckCase{"display name of spaces", "   ", "@ann",
                                                     "Please enter a display name"},
                                           CheckCase{"both wrong: the name first", "", "@", kNicknameRule}),
                         [](const auto& info) { return nameOf(info.param.name); });

TEST_F(RegistrationTest, WithoutAPictureThePageIsSentAsAPlainRequest) {
  toRegistrationPage();
  // Spaces around both fields: the display name is trimmed on both sides and the user name loses
  // its trailing space.
  fill("  Ann Lee ", "@ann_lee ");
  finish(testing::NoAnswer{});
  const auto sent = sentTo("User/FinishRegistration");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(testing::detail::isMultipart(sent[0]));
  // The contact goes trimmed, and registration_token is the one the verification gave.
  EXPECT_EQ(testing::paramsOf(sent[0]), (Params{{"login_type", "email"},
                                                {"value", "ann@example.com"},
                                                {"nickname", "@ann_lee"},
                                                {"display_name", "Ann Lee"},
                                                {"registration_token", "reg-1"}}));
}

TEST_F(RegistrationTest, APictureGoesAsAnUploadNamedAvatarJpg) {
  toRegistrationPage();
  // picker.paths is what the fake picker returns, and picks counts how often it was opened.
  picker.paths = {kPicture.string()};
  pickAvatar();
  ASSERT_EQ(picker.picks, 1);
  ASSERT_TRUE(exists(key("signin_sheet.avatar_picture")));
  fill("Ann", "@ann");
  finish(testing::NoAnswer{});
  const auto sent = sentTo("User/FinishRegistration");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(testing::detail::isMultipart(sent[0]));
  EXPECT_EQ(testing::paramsOf(sent[0]), (Params{{"login_type", "email"},
                                                {"value", "ann@example.com"},
                                                {"nickname", "@ann"},
                                                {"display_name", "Ann"},
                                                {"registration_token", "reg-1"}}));
  // One file part, field "avatar" and file name "avatar.jpg", with exactly the picture's bytes.
  EXPECT_EQ(testing::filesOf(sent[0]), (std::vector<FilePart>{{"avatar", "avatar.jpg", bytesOf(kPicture)}}));
}

// Given this answer of the picker, the avatar stays the camera and the
// registration goes without a picture.
struct NoPictureCase {
  const char* name;
  std::vector<std::string> paths;
  bool withPicker;
};

void PrintTo(const NoPictureCase& c, std::ostream* out) { *out << c.name; }

class NoPictureTest : public RegistrationTest, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(NoPictureTest, NothingChosenChangesNothing) {
  toRegistrationPage();
  // The "no picker" case removes the app messenger before the avatar is tapped.
  if (!GetParam().withPicker) engine::setAppMessenger(nullptr);
  picker.paths = GetParam().paths;
  tester.tap(key("signin_sheet.avatar"));
  // A fixed ten rounds of 20 ms with no early stop, since nothing should appear.
  for (int i = 0; i < 10; ++i) {
    tester.runUntil([] { return false; }, 20ms);
    tester.pump();
  }
  EXPECT_FALSE(exists(key("signin_sheet.avatar_picture")));
  fill("Ann", "@ann");
  finish(testing::NoAnswer{});
  const auto sent = sentTo("User/FinishRegistration");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(testing::detail::isMultipart(sent[0]));
}

INSTANTIATE_TEST_SUITE_P(Picks, NoPictureTest,
                         ::testing::Values(NoPictureCase{"cancelled", {}, true},
                                           NoPictureCase{"a file that is gone", {"/no/such/picture.jpg"}, true},
                                           NoPictureCase{"no picker", {}, false}),
                         [](const auto& info) { return nameOf(info.param.name); });

TEST_F(RegistrationTest, APictureChosenAfterTheSheetClosedIsDropped) {
  toRegistrationPage();
  picker.paths = {kPicture.string()};
  tester.tap(key("signin_sheet.avatar"));
  run(100ms);
  // The sheet closes 100 ms after the tap, before the picked file has been read.
  tap("signin_sheet.close");
  for (int i = 0; i < 20; ++i) {
    tester.runUntil([] { return false; }, 20ms);
    tester.pump(50ms);
  }
  // The late picture must not bring the sheet back.
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
}

// Given this answer to the registration, this error line, the fields kept.
struct RefusalCase {
  const char* name;
  testing::FakeAnswer reply;
  std::string error;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RegistrationRefusalTest : public RegistrationTest, public ::testing::WithParamInterface<RefusalCase> {};

FakeReply refused(const std::string& message) {
  return FakeReply{200, R"({"success":false,"message":")" + message + R"("})"};
}

TEST_P(RegistrationRefusalTest, ShowsTheRefusalAndKeepsTheFieldsForAnotherTry) {
  toRegistrationPage();
  fill("Ann", "@ann");
  finish(GetParam().reply);
  EXPECT_EQ(errorLine(), GetParam().error);
  EXPECT_EQ(username(), "@ann");
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_EQ(pageShown(), 2);

  // The same registration token again, and the error line clears.
  finish(testing::NoAnswer{});
  EXPECT_FALSE(errorLine());
  // registration_token is the last parameter sent, hence back().
  EXPECT_EQ(lastParamsTo("User/FinishRegistration").back(),
            (std::pair<std::string, std::string>{"registration_token", "reg-1"}));
}

// Known codes get their own text and others the generic one; a "true" given as text is no success;
// a 500 reply and a socket error also show the generic text, all in the error line.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegistrationRefusalTest,
    ::testing::Values(
        RefusalCase{"already registered", refused("already_registered"),
                    "This account already exists. Try signing in."},
        RefusalCase{"invalid user name", refused("invalid_username"),
                    "Username must be at least 4 characters: Latin letters, digits or underscore"},
        RefusalCase{"invalid display name", refused("invalid_display_name"), "Enter a display name"},
        RefusalCase{"other code", refused("invalid_registration_token"), kErrorOccurred},
        RefusalCase{"success as text", FakeReply{200, R"({"success":"true","token":"t"})"}, kErrorOccurred},
        RefusalCase{"an error member", FakeReply{500, R"({"error":"boom"})"}, kErrorOccurred},
        RefusalCase{"no connection", engine::Error("refused", engine::Error::Kind::socket), kErrorOccurred}),
    [](const auto& info) { return nameOf(info.param.name); });

TEST_F(RegistrationTest, AnErrorLineBelowTheSheetsEdgeIsScrolledIntoView) {
  toRegistrationPage();
  const Rect frame = tester.rectOf(key("signin_sheet.frame"));
  // The finish button sits within 40 of the frame's bottom edge or below it.
  EXPECT_GT(tester.rectOf(key("signin_sheet.finish")).bottom + 40, frame.bottom) << "a page cut short by the sheet";
  fill("Ann", "@ann");
  finish(refused("already_registered"));
  run(400ms);
  ASSERT_TRUE(errorLine());
  // After 400 ms of scrolling the error line lies inside the frame, with half a pixel of slack at
  // the bottom.
  EXPECT_LE(tester.rectOf(key("signin_sheet.error")).bottom, frame.bottom + 0.5);
  EXPECT_GE(tester.rectOf(key("signin_sheet.error")).top, frame.top);
}

TEST_F(RegistrationTest, TheErrorLineIsSharedWithTheCodePage) {
  toRegistrationPage();
  fill("Ann", "@a");
  // The too-short name fails the local check, so the error line is set without any request.
  tap("signin_sheet.finish");
  tap("signin_sheet.back");
  run(400ms);
  ASSERT_EQ(pageShown(), 1);
  // Back on the code page the same error line shows: both pages use one error state.
  EXPECT_EQ(errorLine(), kNicknameRule);
}

TEST_F(RegistrationTest, FinishIsNeverShownBusy) {
  toRegistrationPage();
  fill("Ann", "@ann");
  finish(testing::NoAnswer{});
  // Finish shows no busy state and stays enabled while the request is pending.
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(key("signin_sheet.finish")).busy);
  EXPECT_TRUE(tester.viewOf<PrimaryButton>(key("signin_sheet.finish")).enabled());
}

TEST_F(RegistrationTest, EnterInTheUserNameFieldFinishes) {
  toRegistrationPage();
  fill("Ann", "@ann");
  transport->answerOnly("User/FinishRegistration", testing::NoAnswer{});
  // Enter reaches the user-name field, which fill left focused.
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_EQ(transport->countSentTo("User/FinishRegistration"), 1u);
}

TEST_F(RegistrationTest, ANewAccountIsSignedInAndGreetedWhereTheUserWas) {
  toRegistrationPage();
  fill("New Bie", "@newbie");
  finish(replyFixture("auth/registered"));
  run(600ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  // The stored user name has no "@", though "@newbie" was sent as the nickname.
  EXPECT_EQ(services->auth->userName(), "newbie");
  EXPECT_EQ((*store)["auth_token"], "access-new");
  EXPECT_EQ((*store)["user_id"], "u101");
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  EXPECT_EQ(alert(), "Welcome to Quibs!");
  EXPECT_EQ(location(), "/signin") << "no navigation";
}

TEST_F(RegistrationTest, ABotUserRegistersWithItsTelegramId) {
  openBotSheet();
  // The bot's new-user fixture fills both fields, so Finish is tapped without typing.
  enterCode("123456", replyFixture("auth/verified_new_bot_user"));
  run(400ms);
  ASSERT_EQ(pageShown(), 2);
  finish(testing::NoAnswer{});
  // In bot mode the value is the Telegram id from the verification answer, and the registration
  // token comes from that answer too.
  EXPECT_EQ(lastParamsTo("User/FinishRegistration"), (Params{{"login_type", "telegram"},
                                                             {"value", "700000001"},
                                                             {"nickname", "@tg_listener"},
                                                             {"display_name", "Telegram Listener"},
                                                             {"registration_token", "reg-bot"}}));
}

}  // namespace
}  // namespace quibs
