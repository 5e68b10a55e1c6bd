// The profile page against the stand-in service running in this process:
// the demo user follows and unfollows another user and blocks and unblocks
// one, and the service's own records follow each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "profile/profile_body.h"
#include "services/rest/profile_api.h"
#include "support/service_screen_test.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class ProfileEndToEndTest : public testing::ServiceScreenTest {
 protected:
  void open(const std::string& username) {
    router = openPath({GoRoute{.path = "/:username",
                               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                 return ProfileBody{.username = state.pathParameter("username")};
                               }}},
                      "/" + username);
    ASSERT_TRUE(waitFor([&] { return has("profile.header"); }));
  }
  bool has(std::string_view element) const { return tester.exists(find::byKey(probeKey(element))); }
  void tap(std::string_view element) {
    tester.tap(find::byKey(probeKey(element)));
    tester.pump(std::chrono::milliseconds(400));
  }
  void tapText(const std::string& text) {
    tester.tap(find::text(text));
    tester.pump(std::chrono::milliseconds(400));
  }
  // The profile as the service has it now.
  Value record(const std::string& username) { return await(ProfileApi(api()).getProfile(username)); }
  bool blockedByDemo(const std::string& userId) {
    const RecordList blocked = await(ProfileApi(api()).blocked());
    return std::any_of(blocked.begin(), blocked.end(),
                       [&](const Value& user) { return engine::textOrEmpty(user["id"]) == userId; });
  }

  std::shared_ptr<Router> router;
};

TEST_F(ProfileEndToEndTest, FollowAndUnfollow) {
  signInAsDemo();
  const Value before = record("marco");
  const bool following = engine::isTrue(before["is_following"]);
  const std::int64_t followers = engine::intOr(before["followers"]);
  open("@marco");  // as the app's links write it

  // Two taps: a follow and an unfollow, in the order the seed allows.
  for (const bool now : {!following, following}) {
    tap(now ? "profile.follow" : "profile.unfollow");
    ASSERT_TRUE(waitFor([&] { return has(now ? "profile.unfollow" : "profile.follow"); }));
    const std::int64_t expected = followers + (now ? 1 : 0) - (following ? 1 : 0);
    EXPECT_EQ(
        tester.viewOf<Text>(find::text(std::to_string(expected)).within(find::byKey(probeKey("profile.followers"))))
            .text,
        std::to_string(expected));
    EXPECT_EQ(engine::isTrue(record("marco")["is_following"]), now);
  }
}

TEST_F(ProfileEndToEndTest, BlockAndUnblock) {
  signInAsDemo();
  const std::string id = engine::textOrEmpty(record("bruno")["id"]);
  ASSERT_FALSE(blockedByDemo(id));
  open("bruno");

  tap("profile.more_menu");
  tapText("Block");
  tapText("Block");  // the confirmation
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("Account blocked")); }));
  EXPECT_TRUE(blockedByDemo(id));
  tester.pump(std::chrono::seconds(4));

  tap("profile.more_menu");
  tapText("Unblock");
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::text("Account unblocked")); }));
  EXPECT_FALSE(blockedByDemo(id));
}

}  // namespace
}  // namespace quibs
