/*
 * Runs the REST wrappers against the running service through EndToEndTest, with real requests and
 * replies. The feed is read signed out in two pages. A like is toggled twice and a comment is
 * sent, listed and deleted. An uploaded WAV is looked up in the author's profile. The session and
 * network rules come last: an expired access token, a revoked session and dropped connections.
 * Faults and token states are asked for through control(); promptAnswers scripts the offline
 * prompt and prompts counts how often it showed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comments/comments_api.h"
#include "create/quib_create_api.h"
#include "e2e_fixture.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "notifications/notifications_api.h"
#include "player/quib_actions_api.h"
#include "profile/sessions_api.h"
#include "services/rest/profile_api.h"
#include "services/rest/stations_api.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

using engine::Value;

class WrappersEndToEndTest : public testing::EndToEndTest {};

TEST_F(WrappersEndToEndTest, FeedPagesAreDistinctAndPlayable) {
  FeedApi feed(api());
  // Two pages of five in the same language; the first quib of each must differ, which shows that
  // the page parameter reaches the service.
  const FeedPage first = await(feed.getQuibs(std::nullopt, {.lang = "en", .limit = 5, .page = 1}));
  const FeedPage second = await(feed.getQuibs(std::nullopt, {.lang = "en", .limit = 5, .page = 2}));
  ASSERT_EQ(first.quibs.size(), 5u);
  ASSERT_EQ(second.quibs.size(), 5u);
  EXPECT_NE(engine::textOf(first.quibs[0]["id"]), engine::textOf(second.quibs[0]["id"]));
  for (const auto& quib : first.quibs) {
    EXPECT_TRUE(quib["id"].isString());
    // Every file_url must start with the base URL, so each quib of the page can be fetched from
    // the same service the test talks to.
    EXPECT_TRUE(engine::textOrEmpty(quib["file_url"]).starts_with(baseUrl));
    EXPECT_EQ(quib["lang"].asString(), "en");
  }
  // The flag comes from the reply, and nobody signed in before this call.
  EXPECT_FALSE(first.hasSubscriptions) << "nobody is signed in";
  EXPECT_FALSE(await(feed.getTags("en")).empty());
}

TEST_F(WrappersEndToEndTest, SignedInLikeTogglesAndCommentsRoundTrip) {
  signInAsDemo();
  const FeedPage page = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 3}));
  ASSERT_FALSE(page.quibs.empty());
  const std::string quibId = page.quibs[0]["id"].asString();

  // The same action twice: the second like takes the first back, so the quib ends as it began;
  // each reply must still report success.
  const Value liked = await(QuibActionsApi(api()).action(quibId, "like"));
  const Value unliked = await(QuibActionsApi(api()).action(quibId, "like"));
  EXPECT_TRUE(engine::isTrue(liked["success"]));
  EXPECT_TRUE(engine::isTrue(unliked["success"]));

  // No parent comment, so this is a top-level comment; its id is used below to find it again in
  // the listing and then to delete it.
  const Value comment = await(CommentsApi(api()).sendComment(quibId, std::nullopt, "Nice one"));
  ASSERT_TRUE(comment.isMap());
  EXPECT_EQ(comment["text"].asString(), "Nice one");
  const RecordList comments = await(CommentsApi(api()).getComments(quibId));
  const bool found = std::any_of(comments.begin(), comments.end(), [&](const Value& c) {
    return engine::textOf(c["id"]) == engine::textOf(comment["id"]);
  });
  EXPECT_TRUE(found);
  // Deleting the comment leaves the quib's comments as they were before the test.
  EXPECT_TRUE(await(CommentsApi(api()).deleteComment(engine::textOf(comment["id"]))));
}

TEST_F(WrappersEndToEndTest, UploadedQuibAppearsInTheAuthorsProfile) {
  signInAsDemo();
  // The folder and the WAV in it are removed when `folder` goes out of scope at the end of the
  // test.
  const testing::TempDir folder("e2e-upload");
  // A second of silence as 16-bit mono WAV.
  const auto audio = folder / "quib.wav";
  {
    std::ofstream out(audio, std::ios::binary);
    // 8000 samples a second at 2 bytes each makes 16000 data bytes, one second of audio.
    const std::uint32_t rate = 8000, bytes = rate * 2;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 8-byte fmt header
    // with its 16 bytes of fields, the 8-byte data header and the samples. That is 36 + 16000
    // here.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // The fmt fields in the order the WAV format puts them: chunk size 16, PCM (1), one channel,
    // the sample rate, the byte rate (rate × 2), a block of 2 bytes and 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
  }
  const bool created = await(QuibCreateApi(api()).createQuib({.title = "End to end",
                                                              .description = "made by a test",
                                                              .language = "en",
                                                              .tags = Value::list({"test"}),
                                                              .mode = "upload",
                                                              .audioPath = audio},
                                                             "demo"));
  // createQuib gives only a bool, so the upload's result is checked by reading the profile.
  ASSERT_TRUE(created);

  const Value profile = await(ProfileApi(api()).getProfile("demo"));
  ASSERT_TRUE(profile["quibs"].isList());
  bool listed = false;
  // Scans every quib instead of stopping at the first match; one entry with the title is enough.
  for (const auto& quib : profile["quibs"].asList()->items()) listed |= quib["title"] == Value("End to end");
  EXPECT_TRUE(listed);
}

TEST_F(WrappersEndToEndTest, ExpiredAccessTokenIsRefreshedAndTheRequestResent) {
  signInAsDemo();
  // The token is copied before the expiry so the refreshed token can be compared with it.
  const auto firstToken = *services->auth->accessToken();
  control("tokens", Value::map({{"action", "expire_access"}, {"username", "demo"}}));

  // A call that needs the session, made with an access token the service now rejects; the
  // assertion's message states the expected path of a 401, a refresh and a resend.
  const auto sessions = await(SessionsApi(api()).getSessions());
  ASSERT_TRUE(sessions.has_value()) << "the 401 was answered by a refresh and a resend";
  EXPECT_FALSE(sessions->empty());
  // A different token after the call shows that a refresh took place, not just a retry with the
  // old token.
  EXPECT_NE(*services->auth->accessToken(), firstToken);
  EXPECT_TRUE(services->auth->isLoggedIn());
}

TEST_F(WrappersEndToEndTest, RevokedSessionIsSignedOutAtItsNextRefresh) {
  signInAsDemo();
  // With the session revoked, the next call's refresh fails; the test expects a sign-out and an
  // empty store.
  control("tokens", Value::map({{"action", "revoke"}, {"username", "demo"}}));
  const auto snapshot = await(NotificationsApi(api()).getFeedSnapshot());
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_TRUE(store->empty());
  // The snapshot may be absent or present, but it must not report unread notifications for a user
  // who was signed out.
  EXPECT_FALSE(snapshot.has_value() && snapshot->unread > 0);
}

TEST_F(WrappersEndToEndTest, DroppedConnectionIsRetriedAfterTryAgain) {
  signInAsDemo();
  // Two drops: libcurl quietly retries a request whose reused connection
  // died once; the second drop is the failure the app sees.
  control("faults", Value::map({{"target", "Stations/Index"}, {"kind", "drop"}, {"count", 2}}));
  // One scripted answer, "try again", for the one prompt expected after the second drop.
  promptAnswers = {true};
  const RecordList stations = await(StationsApi(api()).list({}));
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(stations.empty());
}

TEST_F(WrappersEndToEndTest, ARefusedPromptFailsTheCall) {
  // A count of -1 drops every request to the feed, so trying again cannot help; no answer is
  // scripted here.
  control("faults", Value::map({{"target", "Quibs/Feed"}, {"kind", "drop"}, {"count", -1}}));
  const auto page = FeedApi(api()).getQuibs();
  // The wait is bounded by kPatience so that a call that never ends fails the test and does not
  // hang it.
  EXPECT_TRUE(loop.runUntil([&] { return page.isCompleted(); }, testing::kPatience));
  EXPECT_EQ(prompts, 1);
  // page.error() is non-null only when the future ended in an error, which is how the failure
  // reaches the caller.
  EXPECT_NE(page.error(), nullptr) << "the failure reaches the caller";
}

}  // namespace
}  // namespace quibs
