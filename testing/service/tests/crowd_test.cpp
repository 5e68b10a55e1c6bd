// The control call that adds a crowd of users: they exist, sign in, and
// follow or are followed as asked, newest first in the lists, which page.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Tests the control call that adds generated users and reads the results back through the public
// user endpoints. follows fetches one page of thirty from /User/Follows for a list type and
// offset. idOf resolves a username to its id through /User/Profile. The tests check following in
// both directions, newest-first order across pages, the avatar and sign-in of a generated user,
// and that bad counts or unknown usernames are refused without adding anyone.
class CrowdTest : public ServiceTest {
 protected:
  Json follows(const std::string& userId, const std::string& type, int offset) const {
    return getData("/User/Follows",
                   {{"user_id", userId}, {"type", type}, {"offset", std::to_string(offset)}, {"limit", "30"}});
  }
  std::string idOf(const std::string& username) const {
    return get("/User/Profile", {{"username", username}}).body["data"]["id"];
  }
};

TEST_F(CrowdTest, FollowersOfAUserPageNewestFirst) {
  const Answer added = control("users", {{"count", 35}, {"follow", "demo"}});
  ASSERT_EQ(added.status, 200) << added.raw;
  const Json users = added.body["users"];
  ASSERT_EQ(users.size(), 35u);
  const std::string demo = idOf("demo");

  Json listed = Json::array();
  // Reads pages of thirty until a short page arrives; with thirty-five new followers this needs at
  // least two pages, so paging itself is exercised.
  for (int offset = 0;; offset += 30) {
    const Json page = follows(demo, "followers", offset);
    for (const auto& user : page) listed.push_back(user);
    if (page.size() < 30) break;
  }
  std::vector<std::string> fans;
  // Only usernames beginning with fan are kept, which leaves out followers that existed before the
  // call.
  for (const auto& user : listed) {
    if (std::string(user["username"]).starts_with("fan")) fans.push_back(user["username"]);
  }
  ASSERT_EQ(fans.size(), 35u);
  EXPECT_EQ(fans.front(), users.back()["username"]) << "the last one made is the newest follower";
  EXPECT_EQ(fans.back(), users.front()["username"]);
  const Json first = listed.front();
  // The display name is built from the user's id, so it ties the first listed follower to the last
  // user created.
  EXPECT_EQ(first["display_name"], "Fan " + std::string(users.back()["id"]));
  EXPECT_EQ(first["avatar"], true);
  EXPECT_EQ(get("/User/Avatar", {{"user_id", users.back()["id"]}}).status, 200);
}

TEST_F(CrowdTest, AUserFollowingTheCrowdAndACrowdMemberSigningIn) {
  const Answer added = control("users", {{"count", 3}, {"followed_by", "demo"}});
  ASSERT_EQ(added.status, 200) << added.raw;
  std::vector<std::string> following;
  for (const auto& user : follows(idOf("demo"), "following", 0)) following.push_back(user["username"]);
  for (const auto& user : added.body["users"]) {
    EXPECT_NE(std::find(following.begin(), following.end(), user["username"]), following.end()) << user.dump();
  }
  // The generated username is used as the local part of the email address for sign-in.
  const Signed fan = signIn(std::string(added.body["users"][0]["username"]) + "@example.com");
  EXPECT_FALSE(fan.token.empty());
}

TEST_F(CrowdTest, RefusesABadCountOrAnUnknownUser) {
  // A zero count, 501, a count sent as a string, a missing count, and an unknown name in either
  // follow direction must each give 400.
  for (const Json& body :
       {Json{{"count", 0}}, Json{{"count", 501}}, Json{{"count", "3"}}, Json::object(),
        Json{{"count", 2}, {"follow", "nobody_here"}}, Json{{"count", 2}, {"followed_by", "nobody_here"}}}) {
    const Answer answer = control("users", body);
    EXPECT_EQ(answer.status, 400) << body.dump();
    EXPECT_EQ(answer.body["success"], false) << body.dump();
  }
  auto c = client();
  const auto state = c.Get("/__control/state");
  ASSERT_TRUE(state);
  // Thirty is the user count before any call here, so none of the refused calls added users.
  EXPECT_EQ(Json::parse(state->body)["counts"]["users"], 30) << "nothing was added";
}

}  // namespace
}  // namespace quibs_service::testing
