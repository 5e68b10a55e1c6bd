/*
 * Tests FeedApi against WrapperTest's scripted transport. reply() sets the body an action answers
 * with. settle() and settleFailure() run a call to its value or to its error message. last() and
 * lastParams() read the request that was sent. The tests check which query parameters getQuibs
 * sends and in what order, and how replies become a FeedPage or a failure. They also check that
 * one refused offline prompt fails three calls at once, and how recommendations, tags and the quib
 * behind a short URL are read.
 */
#include "feed/feed_api.h"

#include <gtest/gtest.h>

#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class FeedApiTest : public testing::WrapperTest {};

TEST_F(FeedApiTest, GetQuibsSendsItsParametersInOrder) {
  struct Case {
    std::optional<std::string> tagId;
    GetQuibsOptions options;
    Params expected;
  };
  // Traced: with no tag and default options only limit 15 and page 1 go out. An empty tag id is
  // still sent as tag_id="", while an empty lang or mode is left out. The order is always limit,
  // page, tag_id, then lang and mode.
  const Case cases[] = {
      {std::nullopt, {}, {{"limit", "15"}, {"page", "1"}}},
      {"",
       {.lang = "en", .limit = 5, .mode = "", .page = 2},
       {{"limit", "5"}, {"page", "2"}, {"tag_id", ""}, {"lang", "en"}}},
      {"t9",
       {.lang = "", .mode = "following"},
       {{"limit", "15"}, {"page", "1"}, {"tag_id", "t9"}, {"mode", "following"}}},
  };
  // One reply serves all three cases, since only the request is checked here.
  reply("Quibs/Feed", R"({"success":true,"data":[]})");
  for (const auto& c : cases) {
    settle(FeedApi(api()).getQuibs(c.tagId, c.options));
    EXPECT_EQ(testing::pathOf(last()), "Quibs/Feed");
    EXPECT_EQ(last().method, engine::HttpMethod::get);
    EXPECT_EQ(lastParams(), c.expected);
  }
}

TEST_F(FeedApiTest, GetQuibsReadsTheQuibsAndTheSubscriptionFlag) {
  struct Case {
    const char* reply;
    std::size_t quibs;
    bool hasSubscriptions;
  };
  // A lone map in data counts as one quib. With success false no quib is taken, though
  // has_subscriptions is still read. The string "true" does not count as the flag; only the
  // boolean does.
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"1"},{"id":"2"}],"has_subscriptions":true})", 2, true},
      {R"({"success":true,"data":{"id":"1"}})", 1, false},
      {R"({"success":false,"data":[{"id":"1"}],"has_subscriptions":true})", 0, true},
      {R"({"success":true,"data":[{"id":"1"}],"has_subscriptions":"true"})", 1, false},
  };
  for (const auto& c : cases) {
    reply("Quibs/Feed", c.reply);
    const FeedPage page = settle(FeedApi(api()).getQuibs());
    EXPECT_EQ(page.quibs.size(), c.quibs) << c.reply;
    EXPECT_EQ(page.hasSubscriptions, c.hasSubscriptions) << c.reply;
  }
  // Each body must fail with exactly this message; an error field wins over a missing data field.
  const std::pair<const char*, const char*> failures[] = {
      // An item that is not a quib fails the whole page.
      {R"({"success":true,"data":[{"id":"1"},2],"has_subscriptions":true})", "Unexpected data in reply"},
      {R"({"success":true,"error":"maintenance","has_subscriptions":true})", "API error: maintenance"},
  };
  for (const auto& [body, message] : failures) {
    reply("Quibs/Feed", body);
    EXPECT_EQ(settleFailure(FeedApi(api()).getQuibs()), message) << body;
  }
}

TEST_F(FeedApiTest, CallsFailOnceTheOfflinePromptIsRefused) {
  refuseConnection("Quibs/Feed");
  refuseConnection("Quibs/Recommendations");
  refuseConnection("Tags/Feed");
  // A single refusal is scripted; the three calls are started before any settles, so all of them
  // wait on that one answer.
  promptAnswers = {false};
  auto page = FeedApi(api()).getQuibs();
  auto recommendations = FeedApi(api()).getRecommendations("abc");
  auto tags = FeedApi(api()).getTags("en");
  EXPECT_EQ(settleFailure(page), "Connection refused");
  EXPECT_EQ(settleFailure(recommendations), "Connection refused");
  EXPECT_EQ(settleFailure(tags), "Connection refused");
  EXPECT_EQ(prompts, 1) << "the three failures share one prompt";
}

TEST_F(FeedApiTest, RecommendationsAndTags) {
  reply("Quibs/Recommendations", R"({"success":true,"data":{"id":"r1"}})");
  const RecordList recommendations = settle(FeedApi(api()).getRecommendations("s1"));
  ASSERT_EQ(recommendations.size(), 1u);
  EXPECT_EQ(recommendations[0]["id"].asString(), "r1");
  EXPECT_EQ(lastParams(), (Params{{"short_url", "s1"}}));

  reply("Tags/Feed", R"({"success":true,"data":{"id":"t1"}})");
  // Tags need data to be a list: a lone map gives no tags, and an empty language sends only the
  // limit of 40.
  EXPECT_TRUE(settle(FeedApi(api()).getTags("")).empty()) << "tags take a list only";
  EXPECT_EQ(lastParams(), (Params{{"limit", "40"}}));
  reply("Tags/Feed", R"({"success":true,"data":[{"id":"t1","title":"jazz"}]})");
  EXPECT_EQ(settle(FeedApi(api()).getTags("pt")).size(), 1u);
  EXPECT_EQ(lastParams(), (Params{{"limit", "40"}, {"lang", "pt"}}));
}

TEST_F(FeedApiTest, QuibByShortUrlIsACopyOrFails) {
  reply("Quibs/Listen", R"({"success":true,"data":{"id":"q1","title":"Hi"}})");
  const Value quib = settle(FeedApi(api()).getQuibByShortUrl("abc"));
  EXPECT_EQ(quib["title"].asString(), "Hi");
  EXPECT_EQ(lastParams(), (Params{{"short_url", "abc"}}));

  // Data that is a list, success false, or no data at all each give "Quib not found"; an error
  // field gives the API error with its text.
  const std::pair<const char*, const char*> failures[] = {
      {R"({"success":true,"data":[{"id":"q1"}]})", "Quib not found"},
      {R"({"success":false,"data":{"id":"q1"}})", "Quib not found"},
      {R"({"success":true})", "Quib not found"},
      {R"({"error":"gone"})", "API error: gone"},
  };
  for (const auto& [body, message] : failures) {
    reply("Quibs/Listen", body);
    EXPECT_EQ(settleFailure(FeedApi(api()).getQuibByShortUrl("abc")), message) << body;
  }
}

}  // namespace
}  // namespace quibs
