// Signing in with a code, registration, token refresh, expiry and revocation.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// No fixture state of its own; each test signs in as it needs.
class AuthTest : public ServiceTest {};

TEST_F(AuthTest, CodeSignInGivesTokensWithTextIdsAndWholeNumberLifetimes) {
  // The surrounding spaces are accepted, and the reply's "to" shows the address with its local
  // part masked after the first two characters.
  auto started = post("/User/SignIn", {{"type", "email"}, {"value", "  demo@example.com "}, {"language", "en"}});
  ASSERT_EQ(started.status, 200);
  EXPECT_TRUE(started.body["session_token"].is_string());
  EXPECT_EQ(started.body["to"], "de**@example.com");

  auto verified =
      post("/User/VerifyCode",
           {{"session_token", started.body["session_token"]}, {"code", "123456"}, {"recipient", "demo@example.com"}});
  ASSERT_EQ(verified.body["success"], true) << verified.raw;
  EXPECT_TRUE(verified.body["token"].is_string());
  EXPECT_TRUE(verified.body["refresh_token"].is_string());
  EXPECT_TRUE(verified.body["user_id"].is_string());
  EXPECT_TRUE(verified.body["session_id"].is_string());
  EXPECT_EQ(verified.body["username"], "demo");
  EXPECT_EQ(verified.body["new_user"], false);
  ASSERT_TRUE(verified.body["token_expires_in"].is_number_integer());
  // Lifetimes are whole numbers equal to the test options' access and refresh TTLs.
  EXPECT_EQ(verified.body["token_expires_in"], testOptions().accessTtl);
  EXPECT_EQ(verified.body["refresh_token_expires_in"], testOptions().refreshTtl);

  auto sessions = get("/User/Sessions", {}, verified.body["token"]);
  ASSERT_EQ(sessions.body["success"], true);
  int current = 0;
  // Counts sessions flagged is_current; exactly one must be, the session just created.
  for (const auto& s : sessions.body["data"]) current += s["is_current"] == true ? 1 : 0;
  EXPECT_EQ(current, 1);
  EXPECT_GE(sessions.body["data"].size(), 4u);  // three seeded devices and this one
}

TEST_F(AuthTest, SignInRefusalsCarryTheirMessageCodes) {
  struct Case {
    const char* type;
    const char* value;
    const char* message;
  };
  // Malformed values fail with invalid_value; well-formed contacts that the code cannot be sent to
  // fail with failed_to_send_otp.
  const Case cases[] = {
      {"email", "no-at-sign", "invalid_value"},
      {"email", "a@b@c.de", "invalid_value"},
      {"phone", "12345", "invalid_value"},
      {"telegram", "123", "invalid_value"},
      {"email", "someone@mail.invalid", "failed_to_send_otp"},
      {"phone", "+1 555 123 0000", "failed_to_send_otp"},
  };
  for (const auto& c : cases) {
    auto answer = post("/User/SignIn", {{"type", c.type}, {"value", c.value}, {"language", "en"}});
    EXPECT_EQ(answer.body["success"], false) << c.value;
    EXPECT_EQ(answer.body["message"], c.message) << c.value;
  }
}

TEST_F(AuthTest, TooManyCodesForOneContactAreRefused) {
  // Five requests for one phone succeed, and the sixth, written without punctuation, is refused,
  // so the limit counts the normalized number.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(post("/User/SignIn", {{"type", "phone"}, {"value", "+1 (555) 010-1000"}}).body["success"], true);
  }
  EXPECT_EQ(post("/User/SignIn", {{"type", "phone"}, {"value", "+15550101000"}}).body["message"], "too_many_attempts");
}

TEST_F(AuthTest, WrongCodesAreInvalidUntilTheAttemptIsUsedUp) {
  auto started = post("/User/SignIn", {{"type", "email"}, {"value", "demo@example.com"}});
  const Json wrong = {
      {"session_token", started.body["session_token"]}, {"code", "000000"}, {"recipient", "demo@example.com"}};
  // Each wrong code answers invalid_otp; after five, even the right code is refused with
  // too_many_attempts.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(post("/User/VerifyCode", wrong).body["message"], "invalid_otp");
  Json right = wrong;
  right["code"] = "123456";
  EXPECT_EQ(post("/User/VerifyCode", right).body["message"], "too_many_attempts");
}

TEST_F(AuthTest, ANewContactRegistersAndThenSignsIn) {
  const std::string email = "newcomer@example.com";
  auto started = post("/User/SignIn", {{"type", "email"}, {"value", email}});
  auto verified = post("/User/VerifyCode",
                       {{"session_token", started.body["session_token"]}, {"code", "123456"}, {"recipient", email}});
  // An unknown contact verifies as new_user and receives a registration_token in place of tokens.
  ASSERT_EQ(verified.body["new_user"], true) << verified.raw;
  const Json registration = {{"login_type", "email"},
                             {"value", email},
                             {"nickname", "newcomer"},
                             {"display_name", "New Comer"},
                             {"registration_token", verified.body["registration_token"]}};

  // Each variant is refused by itself: a nickname too short, a nickname already taken, and a
  // display name that is blank after trimming.
  Json badName = registration;
  badName["nickname"] = "ab";
  EXPECT_EQ(post("/User/FinishRegistration", badName).body["message"], "invalid_username");
  Json takenName = registration;
  takenName["nickname"] = "demo";
  EXPECT_EQ(post("/User/FinishRegistration", takenName).body["message"], "invalid_username");
  Json noName = registration;
  noName["display_name"] = " ";
  EXPECT_EQ(post("/User/FinishRegistration", noName).body["message"], "invalid_display_name");

  // Sent as a multipart upload whose last part carries a JPEG avatar; it is later served as
  // image/jpeg although uploaded as octet-stream.
  auto done = upload("/User/FinishRegistration", {{"login_type", "email", "", ""},
                                                  {"value", email, "", ""},
                                                  {"nickname", "newcomer", "", ""},
                                                  {"display_name", "New Comer", "", ""},
                                                  {"registration_token", verified.body["registration_token"], "", ""},
                                                  {"avatar", smallJpeg(), "avatar.jpg", "application/octet-stream"}});
  ASSERT_EQ(done.body["success"], true) << done.raw;
  EXPECT_EQ(done.body["username"], "newcomer");
  auto avatar = client().Get("/User/Avatar?user_id=" + done.body["user_id"].get<std::string>());
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->get_header_value("Content-Type"), "image/jpeg");

  // A registration token works only once.
  EXPECT_EQ(post("/User/FinishRegistration", registration).body["message"], "invalid_registration_token");
  // After registering, the same email signs in as the new user.
  EXPECT_EQ(signIn(email).userId, done.body["user_id"]);
}

TEST_F(AuthTest, TheBotCodeRegistersTheTelegramUserThenSignsItIn) {
  // The fixed "telegram" session token and recipient with this code register a Telegram user on
  // first use and sign it in afterwards.
  const Json bot = {{"session_token", "telegram"}, {"code", "123456"}, {"recipient", "telegram"}};
  auto first = post("/User/VerifyCode", bot);
  ASSERT_EQ(first.body["new_user"], true) << first.raw;
  EXPECT_TRUE(first.body["telegram_id"].is_string());
  EXPECT_EQ(first.body["username"], "tg_listener");
  auto done = post("/User/FinishRegistration", {{"login_type", "telegram"},
                                                {"value", first.body["telegram_id"]},
                                                {"nickname", "tg_listener"},
                                                {"display_name", "Telegram Listener"},
                                                {"registration_token", first.body["registration_token"]}});
  ASSERT_EQ(done.body["success"], true) << done.raw;
  auto again = post("/User/VerifyCode", bot);
  EXPECT_EQ(again.body["new_user"], false);
  EXPECT_EQ(again.body["user_id"], done.body["user_id"]);
  // Any other code is refused with invalid_otp.
  EXPECT_EQ(post("/User/VerifyCode", {{"session_token", "telegram"}, {"code", "654321"}, {"recipient", "telegram"}})
                .body["message"],
            "invalid_otp");
}

TEST_F(AuthTest, RefreshGivesAWorkingAccessTokenAndTheRefreshTokenBack) {
  const Signed demo = signIn();
  auto refreshed = refresh(demo.refreshToken);
  ASSERT_EQ(refreshed.status, 200) << refreshed.raw;
  EXPECT_EQ(refreshed.body["success"], true);
  // Refresh returns a new access token and gives back the same refresh token.
  EXPECT_NE(refreshed.body["access_token"], demo.token);
  EXPECT_EQ(refreshed.body["refresh_token"], demo.refreshToken);
  // The access lifetime is a duration below 1e9, while the refresh field is an epoch time at or
  // above it.
  EXPECT_LT(refreshed.body["token_expires_in"].get<int64_t>(), 1000000000);
  EXPECT_GE(refreshed.body["refresh_token_expires_in"].get<int64_t>(), 1000000000);  // an epoch time
  EXPECT_EQ(get("/User/Sessions", {}, refreshed.body["access_token"]).body["success"], true);
  // An unknown or empty refresh token answers 401.
  EXPECT_EQ(refresh("qr_unknown").status, 401);
  EXPECT_EQ(refresh("").status, 401);
}

TEST_F(AuthTest, AnExpiredAccessTokenAnswers401UntilRefreshed) {
  const Signed demo = signIn();
  // The control call expires the access tokens of all of demo's sessions and reports 4 of them.
  ASSERT_EQ(control("tokens", {{"action", "expire_access"}, {"username", "demo"}}).body["sessions"].get<int>(), 4);
  auto rejected = get("/Quibs/Feed", {}, demo.token);
  EXPECT_EQ(rejected.status, 401);
  EXPECT_EQ(rejected.body["message"], "invalid_token");
  // The 401 body carries message but no error key.
  EXPECT_FALSE(rejected.body.contains("error"));  // the client must be able to decode it

  auto refreshed = refresh(demo.refreshToken);
  ASSERT_EQ(refreshed.status, 200);
  EXPECT_EQ(get("/Quibs/Feed", {}, refreshed.body["access_token"]).status, 200);
}

TEST_F(AuthTest, TokensExpireWithTheClock) {
  const Signed demo = signIn();
  // Moving the clock one second past the access TTL expires the access token, while refresh still
  // works; moving it a further refreshTtl, for a total of accessTtl + 1 + refreshTtl, expires the
  // refresh token too.
  control("clock", {{"advance_seconds", testOptions().accessTtl + 1}});
  EXPECT_EQ(get("/Notifications/Feed", {}, demo.token).status, 401);
  ASSERT_EQ(refresh(demo.refreshToken).status, 200);
  control("clock", {{"advance_seconds", testOptions().refreshTtl}});
  EXPECT_EQ(refresh(demo.refreshToken).status, 401);
}

TEST_F(AuthTest, ARevokedSessionLosesBothTokens) {
  const Signed first = signIn();
  const Signed second = signIn();
  // One session may revoke another session of the same user; the revoked one loses both its access
  // and its refresh token.
  EXPECT_EQ(post("/User/RevokeSession", {{"session_id", first.sessionId}}, second.token).body["success"], true);
  EXPECT_EQ(get("/User/Sessions", {}, first.token).status, 401);
  EXPECT_EQ(refresh(first.refreshToken).status, 401);
  EXPECT_EQ(get("/User/Sessions", {}, second.token).status, 200);

  EXPECT_EQ(post("/User/RevokeOtherSessions", Json::object(), second.token).body["success"], true);
  auto left = get("/User/Sessions", {}, second.token);
  // After RevokeOtherSessions, only the calling session remains.
  ASSERT_EQ(left.body["data"].size(), 1u);
  EXPECT_EQ(left.body["data"][0]["id"], second.sessionId);

  // Revoking through the control endpoint also stops refresh.
  control("tokens", {{"action", "revoke"}, {"session_id", second.sessionId}});
  EXPECT_EQ(refresh(second.refreshToken).status, 401);
}

TEST_F(AuthTest, ControlExpiryOfTheRefreshTokenMakesRefresh401) {
  const Signed demo = signIn();
  control("tokens", {{"action", "expire_refresh"}, {"session_id", demo.sessionId}});
  EXPECT_EQ(refresh(demo.refreshToken).status, 401);
  // Expiring the refresh token leaves the access token working.
  EXPECT_EQ(get("/User/Sessions", {}, demo.token).status, 200);  // the access token still lives
}

TEST_F(AuthTest, SignedOutCallsThatNeedAUserAreRefusedWithout401) {
  // A signed-out call to a user-only action answers HTTP 200 with message unauthorized, while a
  // bearer token that is not valid gets 401.
  auto answer = post("/Quibs/Like", {{"quib_id", "1001"}});
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["success"], false);
  EXPECT_EQ(answer.body["message"], "unauthorized");
  EXPECT_EQ(get("/Quibs/Feed", {}, "not-a-token").status, 401);
  // Sign-in calls ignore a stale bearer token.
  EXPECT_EQ(post("/User/SignIn", {{"type", "email"}, {"value", "demo@example.com"}}, "stale").status, 200);
}

}  // namespace
}  // namespace quibs_service::testing
