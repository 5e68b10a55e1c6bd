/*
 * Checks QuibActionsApi::action for like, bookmark, share and played: it POSTs the quib_id to
 * "Quibs/" plus the capitalized action, settles with the server's whole reply, and turns an error
 * member into a failure.
 */
#include "player/quib_actions_api.h"

#include <gtest/gtest.h>

#include "engine/value/readers.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class QuibActionsApiTest : public testing::WrapperTest {};

TEST_F(QuibActionsApiTest, QuibActionsPostToTheCapitalizedAction) {
  const std::pair<const char*, const char*> cases[] = {
      {"like", "Quibs/Like"}, {"bookmark", "Quibs/Bookmark"}, {"share", "Quibs/Share"}, {"played", "Quibs/Played"}};
  for (const auto& [action, path] : cases) {
    reply(path, R"({"success":true,"liked":true})");
    const Value answer = settle(QuibActionsApi(api()).action("q7", action));
    EXPECT_EQ(testing::pathOf(last()), path);
    EXPECT_EQ(last().method, engine::HttpMethod::post);
    EXPECT_EQ(lastParams(), (Params{{"quib_id", "q7"}}));
    EXPECT_TRUE(engine::isTrue(answer["liked"])) << "the whole reply";
  }
  // A reply holding only an error member fails, and its text gets the prefix "API error: ".
  reply("Quibs/Like", R"({"error":"rate limited"})");
  EXPECT_EQ(settleFailure(QuibActionsApi(api()).action("q7", "like")), "API error: rate limited");
}

}  // namespace
}  // namespace quibs
