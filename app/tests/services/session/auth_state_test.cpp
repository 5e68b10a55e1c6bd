/*
 * Exercises AuthState on top of the API test base, which supplies a fake token store, a scripted
 * HTTP transport, a manual clock and a `signIn` helper that leaves "access-1" and "refresh-1" with
 * chosen lifetimes. The tests follow a session from loading and login, through ensureFreshToken's
 * refresh decisions, to logout. Refreshes are counted by the requests sent to "User/RefreshToken".
 * Sign-outs are seen through listeners, and whether anything survives a restart is checked by
 * reading the shared store directly.
 */
#include "services/session/auth_state.h"

#include <gtest/gtest.h>

#include "services/rest/api_handler.h"
#include "support/api_test_base.h"

namespace quibs {
namespace {

using engine::Value;
using namespace std::chrono_literals;
using testing::FakeReply;

class AuthStateTest : public testing::ApiTestBase {
 protected:
  const std::shared_ptr<AuthState>& auth() { return services->auth; }
  std::string stored(const std::string& key) { return store->count(key) ? store->at(key) : "<none>"; }
};

TEST_F(AuthStateTest, LoadTokensWithNothingStoredStaysSignedOutQuietly) {
  int notified = 0;
  auto listener = auth()->addListener([&] { ++notified; });
  settle(auth()->loadTokens());
  EXPECT_FALSE(auth()->isLoggedIn());
  EXPECT_FALSE(auth()->userName().has_value());
  // Loading from an empty store leaves the state as it was, so no listener is told.
  EXPECT_EQ(notified, 0);
}

TEST_F(AuthStateTest, LoadTokensRestoresAStoredSession) {
  *store = {{"auth_token", "a"}, {"token_expiry", "123"}, {"refresh_token_expiry", "junk"}, {"username", "ann"}};
  int notified = 0;
  auto listener = auth()->addListener([&] { ++notified; });
  settle(auth()->loadTokens());
  // The stored expiry 123 is taken as it stands. The unreadable "junk" refresh expiry does no
  // harm, and with no "refresh_token" key there is no refresh token.
  EXPECT_TRUE(auth()->isLoggedIn());
  EXPECT_TRUE(auth()->loggedIn.value());
  EXPECT_EQ(auth()->tokenExpiresAt(), 123);
  EXPECT_FALSE(auth()->refreshToken().has_value());
  EXPECT_EQ(auth()->userName(), "ann");
  EXPECT_EQ(notified, 1);
}

TEST_F(AuthStateTest, RenameTakesEffectAtOnceAndSurvivesARestart) {
  int notified = 0;
  auto listener = auth()->addListener([&] { ++notified; });
  // Signed out, a rename neither changes the name nor writes it.
  settle(auth()->rename("nobody"));  // signed out: nothing to rename
  EXPECT_FALSE(auth()->userName().has_value());
  EXPECT_EQ(stored("username"), "<none>");
  signIn();
  notified = 0;
  settle(auth()->rename("anna"));
  EXPECT_EQ(auth()->userName(), "anna");
  EXPECT_EQ(stored("username"), "anna");
  EXPECT_EQ(notified, 1);
  settle(auth()->rename("anna"));  // the same name: no notice
  EXPECT_EQ(notified, 1);
}

TEST_F(AuthStateTest, UnreadableStoreCountsAsSignedOut) {
  // A store whose read fails loads as signed out rather than failing the test.
  tokenStore->readFails = true;
  settle(auth()->loadTokens());
  EXPECT_FALSE(auth()->isLoggedIn());
}

TEST_F(AuthStateTest, LifetimesBelowTheEpochThresholdCountFromNow) {
  // Of the two lifetimes, 3600 is below the epoch threshold and is counted from now, while
  // 1'900'000'000 is taken as an absolute time. No user name was given, so none is stored.
  settle(auth()->login("a", "r", 1'900'000'000, 3600, {.userId = "u9", .sessionId = "s9"}));
  EXPECT_EQ(auth()->tokenExpiresAt(), now() + 3600);
  EXPECT_EQ(auth()->refreshTokenExpiresAt(), 1'900'000'000);
  EXPECT_EQ(stored("token_expiry"), std::to_string(now() + 3600));
  EXPECT_EQ(stored("refresh_token_expiry"), "1900000000");
  EXPECT_EQ(stored("session_id"), "s9");
  EXPECT_EQ(stored("user_id"), "u9");
  EXPECT_EQ(stored("username"), "<none>");
}

TEST_F(AuthStateTest, LoginRejectsNonTextTokensBeforeChangingAnything) {
  // Both a non-text token (42) and a non-text user name (7) fail before any state or store entry
  // is touched.
  auto bad = auth()->login(42);
  loop.runUntilIdle();
  EXPECT_TRUE(bad.hasError());
  auto badName = auth()->login("a", {}, {}, {}, {.userName = 7});
  loop.runUntilIdle();
  EXPECT_TRUE(badName.hasError());
  EXPECT_FALSE(auth()->isLoggedIn());
  EXPECT_TRUE(store->empty());
}

TEST_F(AuthStateTest, RefreshStartsAtExactly600SecondsLeft) {
  // A refresh starts once 600 s or fewer remain: at 601 s nothing is sent, and after one second
  // (600 s left) one refresh runs. The reply carries no refresh token, so "refresh-1" is kept.
  transport->answer("User/RefreshToken",
                    FakeReply{200, R"({"success":true,"access_token":"a2","token_expires_in":3600})"});
  signIn(/*accessLeft=*/601);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 0u);
  loop.advance(1s);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 1u);
  EXPECT_EQ(auth()->accessToken(), "a2");
  EXPECT_EQ(auth()->refreshToken(), "refresh-1") << "the held refresh token is kept";
}

TEST_F(AuthStateTest, RefreshCallHasItsOwnHeadersAndBody) {
  transport->answer("User/RefreshToken", FakeReply{200, R"({"success":true,"access_token":"a2"})"});
  signIn(/*accessLeft=*/10);
  settle(auth()->ensureFreshToken());
  const auto& sent = transport->sent().back();
  EXPECT_EQ(sent.method, engine::HttpMethod::post);
  EXPECT_EQ(sent.url, "https://api.test/User/RefreshToken");
  EXPECT_EQ(sent.body, "{}");
  // The refresh sends both tokens, the refresh token in its own header and the access token as a
  // bearer. The body is an empty JSON object.
  const engine::HttpHeaders expected{{"Content-Type", "application/json"},
                                     {"X-Requested-With", "XMLHttpRequest"},
                                     {"X-Refresh-Token", "refresh-1"},
                                     {"Authorization", "Bearer access-1"}};
  EXPECT_EQ(sent.headers, expected);
}

TEST_F(AuthStateTest, ConcurrentCallersShareOneRefresh) {
  // The refresh never answers, so all five callers wait on the same single request.
  transport->answer("User/RefreshToken", testing::NoAnswer{});
  signIn(/*accessLeft=*/100);
  std::vector<engine::Future<bool>> callers;
  for (int i = 0; i < 5; ++i) callers.push_back(auth()->ensureFreshToken());
  loop.runUntilIdle();
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 1u);
  // The refresh never answers; the client's own 15-second limit ends it (the
  // fake leaves time-outs to the caller, so close the app's client here).
  services->http->client().close();
  loop.runUntilIdle();
  // Each caller gets true because 100 s remain, even though the refresh gave no answer.
  for (auto& c : callers) EXPECT_TRUE(c.value()) << "the access token still has time left";
  EXPECT_TRUE(auth()->isLoggedIn());
}

TEST_F(AuthStateTest, RefusedRefreshSignsOutOnceAndEveryCallerGetsFalse) {
  // A 403 on refresh signs the user out once, clears the store, and gives every waiting caller
  // false.
  transport->answer("User/RefreshToken", FakeReply{403, R"({"success":false})"});
  signIn(/*accessLeft=*/100);
  int signOuts = 0;
  auto listener = auth()->loggedIn.addListener([&] { signOuts += !auth()->loggedIn.value(); });
  std::vector<engine::Future<bool>> callers;
  for (int i = 0; i < 3; ++i) callers.push_back(auth()->ensureFreshToken());
  loop.runUntilIdle();
  for (auto& c : callers) EXPECT_FALSE(c.value());
  EXPECT_EQ(signOuts, 1);
  EXPECT_TRUE(store->empty());
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 1u);
}

TEST_F(AuthStateTest, RefreshWithoutANewTokenTrustsTheOldOneForFiveMinutes) {
  transport->answer("User/RefreshToken", FakeReply{200, R"({"success":true})"});
  signIn(/*accessLeft=*/100);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  // With no access token in the reply, the old token is trusted for 300 s from now, in memory
  // only.
  EXPECT_EQ(auth()->tokenExpiresAt(), now() + 300);
  // The store still holds the expiry written by signIn.
  EXPECT_EQ(stored("token_expiry"), std::to_string(now() - 0 + 100)) << "nothing is written";
  settle(auth()->ensureFreshToken());
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 2u) << "300 s lies inside the margin";
}

TEST_F(AuthStateTest, FailedRefreshAnswersWhetherTheTokenIsStillUsable) {
  // After the timed-out refresh, an unforced call answers true because 100 s still remain, while a
  // forced call answers false. After 101 s the token has expired and the answer is false.
  transport->answer("User/RefreshToken", engine::Error("timed out", engine::Error::Kind::timeout));
  signIn(/*accessLeft=*/100);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  EXPECT_FALSE(settle(auth()->ensureFreshToken(/*force=*/true)));
  EXPECT_TRUE(auth()->isLoggedIn()) << "a failed refresh signs nobody out";
  loop.advance(101s);
  EXPECT_FALSE(settle(auth()->ensureFreshToken())) << "expired and not refreshed";
}

TEST_F(AuthStateTest, RefreshTokenExpiringNowIsStillUsedButAnExpiredOneSignsOut) {
  transport->answer("User/RefreshToken", FakeReply{200, R"({"success":true,"access_token":"a2"})"});
  // The refresh token expires after 50 s. At exactly that moment it is still used and the refresh
  // succeeds.
  signIn(/*accessLeft=*/100, /*refreshLeft=*/50);
  loop.advance(50s);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 1u);
  EXPECT_TRUE(auth()->isLoggedIn());

  // The second session's refresh token ran out a second ago, so ensureFreshToken signs out without
  // sending anything, and the count stays 1.
  signIn(/*accessLeft=*/100, /*refreshLeft=*/10);
  loop.advance(11s);
  EXPECT_FALSE(settle(auth()->ensureFreshToken()));
  EXPECT_FALSE(auth()->isLoggedIn());
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 1u);
}

TEST_F(AuthStateTest, FreshAccessTokenOutlivesAnExpiredRefreshToken) {
  // With 3540 s left after 60 s, no refresh is needed, so the expired refresh token is never
  // looked at.
  signIn(/*accessLeft=*/3600, /*refreshLeft=*/10);
  loop.advance(60s);
  EXPECT_TRUE(settle(auth()->ensureFreshToken()));
  EXPECT_TRUE(auth()->isLoggedIn()) << "more than 600 s left: no check of the refresh token";
}

TEST_F(AuthStateTest, SessionWithoutRefreshTokenSignsOutOnIts401) {
  *store = {{"auth_token", "a"}};
  settle(auth()->loadTokens());
  ASSERT_TRUE(auth()->isLoggedIn());
  transport->answer("Quibs/Feed", FakeReply{401, R"({"success":false})"});
  auto reply = api().request("Feed", "Quibs");
  loop.runUntilIdle();
  EXPECT_FALSE(reply.hasError());
  EXPECT_FALSE(auth()->isLoggedIn());
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 1u);
}

TEST_F(AuthStateTest, LogoutClearsTheStoreAndRetriesAKeyThatFailedOnce) {
  signIn();
  // The first removal of "refresh_token" fails once; logout tries again and clears the store.
  tokenStore->removeFailures = {{"refresh_token", 1}};
  auto done = auth()->logout();
  loop.runUntilIdle();
  EXPECT_FALSE(done.hasError());
  EXPECT_TRUE(store->empty());
  EXPECT_FALSE(auth()->loggedIn.value());
}

TEST_F(AuthStateTest, LogoutThatCannotClearTheStoreReportsItButNeverRestoresTheSession) {
  signIn();
  // Five failures outlast the retries, so logout reports an error. The session is still gone in
  // memory, and the other keys are removed.
  tokenStore->removeFailures = {{"refresh_token", 5}};
  auto done = auth()->logout();
  loop.runUntilIdle();
  EXPECT_TRUE(done.hasError());
  EXPECT_FALSE(auth()->isLoggedIn());
  EXPECT_EQ(stored("auth_token"), "<none>");
  EXPECT_EQ(stored("user_id"), "<none>") << "the keys after the failing one are still deleted";

  // A fresh AuthState over the same store stands in for the next start.
  auto next = std::make_shared<AuthState>(std::make_unique<testing::FakeTokenStorage>(store), services->http,
                                          services->config->apiBaseUrl());
  settle(next->loadTokens());
  EXPECT_FALSE(next->isLoggedIn()) << "the next start finds no session";
}

TEST_F(AuthStateTest, OverlappingSignOutsCollapseIntoOne) {
  signIn();
  int signOuts = 0;
  auto listener = auth()->addListener([&] { ++signOuts; });
  // The second logout overlaps the first and adds no second notice; both futures complete.
  auto a = auth()->logout();
  auto b = auth()->logout();
  loop.runUntilIdle();
  EXPECT_EQ(signOuts, 1);
  EXPECT_TRUE(a.isCompleted() && b.isCompleted());
}

TEST_F(AuthStateTest, AListenerThatSignsOutDuringTheNoticeStartsNoSecondSignOut) {
  // Each round runs once with a working store and once with a store that fails to remove
  // "user_id".
  for (const bool storeFails : {false, true}) {
    SCOPED_TRACE(storeFails ? "store fails" : "store works");
    signIn();
    tokenStore->removeFailures.clear();
    if (storeFails) tokenStore->removeFailures["user_id"] = 5;
    int notices = 0;
    std::vector<engine::Future<void>> nested;
    auto listener = auth()->addListener([&] {
      ++notices;
      // This logout is issued from inside the sign-out notice. It starts nothing new and completes
      // without error even when the outer logout fails.
      nested.push_back(auth()->logout());
    });
    auto done = auth()->logout();
    loop.runUntilIdle();
    listener.reset();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(done.hasError(), storeFails);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_TRUE(nested[0].isCompleted() && !nested[0].hasError());
  }
}

}  // namespace
}  // namespace quibs
