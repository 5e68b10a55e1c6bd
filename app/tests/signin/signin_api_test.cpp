/*
 * Checks how SigninApi shapes each sign-in request and reads each reply. signIn posts type, value
 * and language, and reduces the reply to a token and a recipient on success, or to success and
 * message strings otherwise. verifyCode and finishRegistration hand back the whole reply, and
 * finishRegistration adds an avatar file part only when avatar bytes are set. Each test scripts a
 * reply with reply(), runs the call with settle or settleFailure, then reads the last request
 * through the WrapperTest kit.
 */
#include "signin/signin_api.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::FilePart;
using testing::Params;

class SigninApiTest : public testing::WrapperTest {};

TEST_F(SigninApiTest, SignInSendsTheMethodTheValueAndThePresentLanguage) {
  reply("User/SignIn", R"({"success":true,"session_token":"st1","to":"a***@mail.test"})");
  const Value answer = settle(SigninApi(api()).signIn(SignInMethod::email, "ann@mail.test", "pt"));
  // session_token becomes token and to becomes recipient, so st1 and a***@mail.test here.
  EXPECT_EQ(engine::toJson(answer), R"({"token":"st1","recipient":"a***@mail.test"})");
  EXPECT_EQ(last().method, engine::HttpMethod::post);
  EXPECT_EQ(lastParams(), (Params{{"type", "email"}, {"value", "ann@mail.test"}, {"language", "pt"}}));

  // The bot way sends an empty value and still sends the value key.
  settle(SigninApi(api()).signIn(SignInMethod::telegram, "", "sv"));
  EXPECT_EQ(lastParams(), (Params{{"type", "telegram"}, {"value", ""}, {"language", "sv"}}));
}

TEST_F(SigninApiTest, SignInAnswersTextsWhateverTheReplyLacks) {
  // A missing or null "to" gives an empty recipient, and a numeric token is turned to text. A
  // "success" given as the string "true" counts as a failure with an empty message.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"success":true,"session_token":"st1"})", R"({"token":"st1","recipient":""})"},
      {R"({"success":true,"session_token":7,"to":null})", R"({"token":"7","recipient":""})"},
      {R"({"success":false,"message":"too_many_attempts"})", R"({"success":"false","message":"too_many_attempts"})"},
      {R"({"success":"true","session_token":"st1"})", R"({"success":"false","message":""})"},
  };
  for (const auto& [body, expected] : cases) {
    reply("User/SignIn", body);
    EXPECT_EQ(engine::toJson(settle(SigninApi(api()).signIn(SignInMethod::phone, "+100", "en"))), expected) << body;
  }
  // A body that is not JSON fails the call instead of answering.
  reply("User/SignIn", "<html>busy</html>");
  EXPECT_EQ(settleFailure(SigninApi(api()).signIn(SignInMethod::phone, "+100", "en")), "Invalid response format");
}

TEST_F(SigninApiTest, VerifyCodeAndRegistrationHandOnTheWholeReply) {
  reply("User/VerifyCode", R"({"success":true,"new_user":true,"registration_token":"rt"})");
  const Value verified = settle(SigninApi(api()).verifyCode("123456", "ann@mail.test", "st1"));
  EXPECT_EQ(verified["registration_token"].asString(), "rt");
  // Sent in the order session_token, code, recipient, not in the order of the arguments.
  EXPECT_EQ(lastParams(), (Params{{"session_token", "st1"}, {"code", "123456"}, {"recipient", "ann@mail.test"}}));

  const Params fields{{"login_type", "phone"},
                      {"value", "+100"},
                      {"nickname", "ann"},
                      {"display_name", "Ann"},
                      {"registration_token", "rt"}};
  reply("User/FinishRegistration", R"({"success":true,"token":"a1"})");
  Registration registration{.method = SignInMethod::phone,
                            .value = "+100",
                            .nickname = "ann",
                            .displayName = "Ann",
                            .registrationToken = "rt"};
  EXPECT_EQ(settle(SigninApi(api()).finishRegistration(registration))["token"].asString(), "a1");
  // Without avatar bytes the form is plain; with them the same fields are sent along with one file
  // named avatar.jpg.
  EXPECT_FALSE(testing::detail::isMultipart(last()));
  EXPECT_EQ(lastParams(), fields);

  registration.avatarBytes = "JPEG";
  settle(SigninApi(api()).finishRegistration(registration));
  EXPECT_EQ(lastParams(), fields);
  EXPECT_EQ(testing::filesOf(last()), (std::vector<FilePart>{{"avatar", "avatar.jpg", "JPEG"}}));

  reply("User/VerifyCode", R"({"error":"expired"})");
  // A reply with an error member fails with that error's text after "API error: ".
  EXPECT_EQ(settleFailure(SigninApi(api()).verifyCode("1", "r", "s")), "API error: expired");
}

}  // namespace
}  // namespace quibs
