/*
 * Tests of CommentsApi, the wrapper over the comment requests: each queues a canned reply per
 * endpoint with reply, calls one method and checks either the request sent (method and parameters)
 * or the settled result. A reply whose "success" is not boolean true is a refusal that answers an
 * empty value, while malformed data, an "error" member or a refused connection settle as failures
 * with their message.
 */
#include "comments/comments_api.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class CommentsApiTest : public testing::WrapperTest {};

TEST_F(CommentsApiTest, RequestsAndTheirParameters) {
  // Each endpoint gets a reply first, so that every call below settles.
  reply("Comments/Feed", R"({"success":true,"data":[]})");
  reply("Comments/Add", R"({"success":true})");
  reply("Comments/Delete", R"({"success":true})");
  reply("Comments/Like", R"({"success":true})");
  struct Case {
    std::function<void()> call;
    engine::HttpMethod method;
    Params expected;
  };
  const Case cases[] = {
      {[this] { (void)CommentsApi(api()).getComments("q1"); }, engine::HttpMethod::get, {{"quib_id", "q1"}}},
      {[this] { (void)CommentsApi(api()).sendComment("q1", std::nullopt, "Nice"); },
       engine::HttpMethod::post,
       {{"quib_id", "q1"}, {"text", "Nice"}}},
      {[this] { (void)CommentsApi(api()).sendComment("q1", "c4", "Thanks"); },
       engine::HttpMethod::post,
       {{"quib_id", "q1"}, {"text", "Thanks"}, {"reply_to", "c4"}}},
      {[this] { (void)CommentsApi(api()).deleteComment("c4"); }, engine::HttpMethod::post, {{"comment_id", "c4"}}},
      {[this] { (void)CommentsApi(api()).likeComment("q1", "c4"); },
       engine::HttpMethod::post,
       {{"quib_id", "q1"}, {"comment_id", "c4"}}},
  };
  // Running the loop until idle sends the request before last() and lastParams() read it;
  // "reply_to" is sent only when a parent comment is named.
  for (const auto& c : cases) {
    c.call();
    loop.runUntilIdle();
    EXPECT_EQ(last().method, c.method);
    EXPECT_EQ(lastParams(), c.expected);
  }
  // Calls whose results were dropped must not leave uncaught errors behind.
  EXPECT_TRUE(uncaught.empty());
}

// A "data" object comes back as sent; a missing or null "data", or a refusal, answers an empty
// object.
TEST_F(CommentsApiTest, SendCommentAnswersTheNewCommentOrAnEmptyObject) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"success":true,"data":{"id":"c9","text":"Nice"}})", R"({"id":"c9","text":"Nice"})"},
      {R"({"success":true})", "{}"},
      {R"({"success":true,"data":null})", "{}"},
      {R"({"success":false,"data":{"id":"c9"}})", "{}"},
  };
  for (const auto& [body, expected] : cases) {
    reply("Comments/Add", body);
    EXPECT_EQ(engine::toJson(settle(CommentsApi(api()).sendComment("q1", std::nullopt, "Nice"))), expected) << body;
  }
  // An array where the new comment's object belongs fails the call instead.
  reply("Comments/Add", R"({"success":true,"data":[{"id":"c9"}]})");
  EXPECT_EQ(settleFailure(CommentsApi(api()).sendComment("q1", std::nullopt, "Nice")), "Unexpected data in reply");
}

TEST_F(CommentsApiTest, RefusalsAnswerTheirValueAndFailuresReachTheCaller) {
  // The text "true" is not success, so liking answers false.
  reply("Comments/Like", R"({"success":"true"})");
  EXPECT_FALSE(settle(CommentsApi(api()).likeComment("q1", "c1"))) << "a refusal";
  reply("Comments/Feed", R"({"success":false,"data":[{"id":"c1"}]})");
  EXPECT_TRUE(settle(CommentsApi(api()).getComments("q1")).empty()) << "a refusal";

  // One entry that is not an object fails the whole feed.
  reply("Comments/Feed", R"({"success":true,"data":[{"id":"c1"},"deleted"]})");
  EXPECT_EQ(settleFailure(CommentsApi(api()).getComments("q1")), "Unexpected data in reply");
  reply("Comments/Add", R"({"error":"banned"})");
  EXPECT_EQ(settleFailure(CommentsApi(api()).sendComment("q1", std::nullopt, "Nice")), "API error: banned");
  refuseConnection("Comments/Delete");
  EXPECT_EQ(settleFailure(CommentsApi(api()).deleteComment("c1")), "Connection refused");
  EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quibs
