/*
 * Tests ProfileApi's calls over WrapperTest. reply queues a body for an endpoint, settle and
 * settleFailure run a future to its result or failure message, and lastParams shows what the last
 * request sent. For each call they check the parameters and how the reply becomes the result: a
 * copied object, an empty object, an optional, a filtered list or a success flag.
 */
#include "services/rest/profile_api.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::FilePart;
using testing::Params;

class ProfileApiTest : public testing::WrapperTest {};

// An empty name returns {} without sending anything. A data object is copied; null data or success
// false gives {}. A data list fails as unexpected, and an "error" key fails with the API error
// text.
TEST_F(ProfileApiTest, GetProfileCopiesDataOrAnswersAnEmptyObjectOrFails) {
  EXPECT_EQ(engine::toJson(settle(ProfileApi(api()).getProfile(""))), "{}");
  EXPECT_TRUE(transport->sent().empty()) << "an empty name sends nothing";

  const std::pair<const char*, const char*> cases[] = {
      {R"({"success":true,"data":{"id":"u1","is_following":false}})", R"({"id":"u1","is_following":false})"},
      {R"({"success":true,"data":null})", "{}"},
      {R"({"success":false,"data":{"id":"u1"}})", "{}"},
  };
  for (const auto& [body, expected] : cases) {
    reply("User/Profile", body);
    EXPECT_EQ(engine::toJson(settle(ProfileApi(api()).getProfile("ann"))), expected) << body;
  }
  EXPECT_EQ(lastParams(), (Params{{"username", "ann"}}));
  const std::pair<const char*, const char*> failures[] = {
      {R"({"success":true,"data":[{"id":"u1"}]})", "Unexpected data in reply"},
      {R"({"error":"no such user"})", "API error: no such user"},
  };
  for (const auto& [body, message] : failures) {
    reply("User/Profile", body);
    EXPECT_EQ(settleFailure(ProfileApi(api()).getProfile("ann")), message) << body;
  }
}

// getActivity always sends a limit of 20 and adds filter only when one is given. Its items come
// back as they are, the non-object "odd" included. getBookmarks sends only offset and limit.
// getFollows uses a limit of 30 and fails when the list holds a non-object.
TEST_F(ProfileApiTest, ListsAndTheirParameters) {
  reply("User/Activity", R"({"success":true,"data":[{"action":"like"},"odd"]})");
  EXPECT_EQ(settle(ProfileApi(api()).getActivity("u1", 20, "like")).size(), 2u) << "items as they are";
  EXPECT_EQ(lastParams(), (Params{{"user_id", "u1"}, {"offset", "20"}, {"limit", "20"}, {"filter", "like"}}));
  settle(ProfileApi(api()).getActivity("u1", 0));
  EXPECT_EQ(lastParams(), (Params{{"user_id", "u1"}, {"offset", "0"}, {"limit", "20"}}));

  reply("User/Bookmarks", R"({"success":true,"data":[{"id":"q1"}]})");
  EXPECT_EQ(settle(ProfileApi(api()).getBookmarks(40)).size(), 1u);
  EXPECT_EQ(lastParams(), (Params{{"offset", "40"}, {"limit", "20"}}));

  reply("User/Follows", R"({"success":true,"data":[{"id":"u2"},5]})");
  EXPECT_EQ(settleFailure(ProfileApi(api()).getFollows("u1", "followers", 30)), "Unexpected data in reply")
      << "data list: objects only";
  EXPECT_EQ(lastParams(), (Params{{"user_id", "u1"}, {"type", "followers"}, {"offset", "30"}, {"limit", "30"}}));
}

// blocked ignores the success flag and keeps only the object items, so four items yield u2 and u3.
// It sends no parameters, and a data object instead of a list gives an empty list.
TEST_F(ProfileApiTest, BlockedKeepsCopiesOfObjectItemsWhateverSuccessSays) {
  reply("User/Blocked", R"({"success":false,"data":[{"id":"u2"},3,{"id":"u3"},null]})");
  const RecordList users = settle(ProfileApi(api()).blocked());
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1]["id"].asString(), "u3");
  EXPECT_TRUE(lastParams().empty());
  reply("User/Blocked", R"({"success":true,"data":{"id":"u2"}})");
  EXPECT_TRUE(settle(ProfileApi(api()).blocked()).empty());
}

// follow returns the whole reply object when success is true. block returns nothing when success
// is false. A refused connection fails with its message after one prompt.
TEST_F(ProfileApiTest, FollowAndBlockCopyTheReplyOrAnswerNoneOrFail) {
  reply("User/Follow", R"({"success":true,"following":true,"followers_count":11})");
  const auto follow = settle(ProfileApi(api()).follow("u2"));
  ASSERT_TRUE(follow.has_value());
  EXPECT_EQ((*follow)["followers_count"].asInt(), 11);
  EXPECT_EQ(lastParams(), (Params{{"user_id", "u2"}}));

  reply("User/Block", R"({"success":false,"blocked":true})");
  EXPECT_FALSE(settle(ProfileApi(api()).block("u2")).has_value());
  refuseConnection("User/Block");
  EXPECT_EQ(settleFailure(ProfileApi(api()).block("u2")), "Connection refused");
  EXPECT_EQ(prompts, 1);
}

// Each field is sent as text, and maps and lists become compact JSON texts. The stored record
// comes from data. With avatarBytes the same fields are sent plus an "avatar" part named
// avatar.jpg. A reply without data gives {}, and success false gives no value.
TEST_F(ProfileApiTest, UpdateProfileSendsJsonTextsAndUploadsAPicture) {
  const Params expected{{"display_name", "Ann"},
                        {"description", "Hi"},
                        {"website", "ann.example"},
                        {"username", "ann"},
                        {"activity_visibility", R"({"likes":true,"comments":false})"},
                        {"interests", R"(["t1","t2"])"},
                        {"languages", R"(["en"])"}};
  ProfileUpdate update{.displayName = "Ann",
                       .description = "Hi",
                       .website = "ann.example",
                       .username = "ann",
                       .activityVisibility = Value::map({{"likes", true}, {"comments", false}}),
                       .interests = Value::list({"t1", "t2"}),
                       .languages = Value::list({"en"})};
  reply("User/Patch", R"({"success":true,"data":{"id":"u1","username":"ann"}})");
  const std::optional<Value> stored = settle(ProfileApi(api()).updateProfile(update));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(engine::toJson(*stored), R"({"id":"u1","username":"ann"})") << "the record as stored";
  EXPECT_EQ(last().method, engine::HttpMethod::post);
  EXPECT_EQ(lastParams(), expected);

  update.avatarBytes = "JPEG";
  reply("User/Patch", R"({"success":true})");
  EXPECT_EQ(engine::toJson(settle(ProfileApi(api()).updateProfile(update)).value()), "{}") << "no record: empty";
  EXPECT_EQ(lastParams(), expected);
  EXPECT_EQ(testing::filesOf(last()), (std::vector<FilePart>{{"avatar", "avatar.jpg", "JPEG"}}));

  reply("User/Patch", R"({"success":false,"message":"invalid_username"})");
  EXPECT_FALSE(settle(ProfileApi(api()).updateProfile(update)).has_value());
}

// Each deletion returns the reply's success flag and sends only the quib id, if any. An "error"
// key makes it fail with the API error text instead.
TEST_F(ProfileApiTest, DeletionsAreSuccessFlags) {
  reply("User/DeleteAccount", R"({"success":true})");
  EXPECT_TRUE(settle(ProfileApi(api()).deleteAccount()));
  EXPECT_TRUE(lastParams().empty());
  reply("Quibs/Delete", R"({"success":true})");
  EXPECT_TRUE(settle(ProfileApi(api()).deleteQuib("q1")));
  EXPECT_EQ(lastParams(), (Params{{"quib_id", "q1"}}));
  reply("Quibs/Delete", R"({"success":false})");
  EXPECT_FALSE(settle(ProfileApi(api()).deleteQuib("q1")));
  reply("Quibs/Delete", R"({"error":"not yours"})");
  EXPECT_EQ(settleFailure(ProfileApi(api()).deleteQuib("q1")), "API error: not yours");
}

}  // namespace
}  // namespace quibs
