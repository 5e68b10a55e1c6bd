// The notification wrappers: the feed and its unread count, marking read,
// and the push setting.
#include <gtest/gtest.h>

#include "notifications/notifications_api.h"
#include "notifications/push_api.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using testing::Params;

// Tests on this fixture use reply() to set the body a named endpoint answers with, and settle() or
// settleFailure() to take a call's value or its failure text, as the assertions below use them.
class NotificationsApiTest : public testing::WrapperTest {};

TEST_F(NotificationsApiTest, FeedSnapshotReadsItemsAndAWholeUnreadCount) {
  struct Case {
    const char* reply;
    std::optional<std::pair<std::size_t, std::int64_t>> expected;  // items, unread
  };
  // A fractional unread of 2.9 reads as 2, so the count is cut toward zero. A data map in place of
  // a list gives no items and an unread of 0, not a failure. A success of false gives no snapshot
  // at all.
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"n1"},{"id":"n2"}],"unread":3.0})", std::pair<std::size_t, std::int64_t>{2, 3}},
      {R"({"success":true,"data":[{"id":"n1"}],"unread":2.9})", std::pair<std::size_t, std::int64_t>{1, 2}},
      {R"({"success":true,"data":{"id":"n1"}})", std::pair<std::size_t, std::int64_t>{0, 0}},
      {R"({"success":false,"data":[],"unread":1})", std::nullopt},
  };
  for (const auto& c : cases) {
    reply("Notifications/Feed", c.reply);
    const auto snapshot = settle(NotificationsApi(api()).getFeedSnapshot());
    // An empty expectation means the call settles to an empty optional, not to a failure, so only
    // the presence is compared first.
    ASSERT_EQ(snapshot.has_value(), c.expected.has_value()) << c.reply;
    if (!snapshot) continue;
    EXPECT_EQ(snapshot->items.size(), c.expected->first) << c.reply;
    EXPECT_EQ(snapshot->unread, c.expected->second) << c.reply;
  }
  // lastParams() reflects only the last request, but every snapshot in the loop asks for the same
  // first page of five.
  EXPECT_EQ(lastParams(), (Params{{"limit", "5"}, {"page", "1"}}));
  // A list holding one non-object entry fails the whole call instead of dropping that entry.
  reply("Notifications/Feed", R"({"success":true,"data":[{"id":"n1"},"x"],"unread":1})");
  EXPECT_EQ(settleFailure(NotificationsApi(api()).getFeedSnapshot()), "Unexpected data in reply");
}

TEST_F(NotificationsApiTest, FeedSnapshotIsABackgroundPollWithoutAPrompt) {
  // The endpoint fails at the connection, and prompts counts how often the fixture's connection
  // prompt opened.
  refuseConnection("Notifications/Feed");
  auto snapshot = NotificationsApi(api()).getFeedSnapshot();
  EXPECT_EQ(settleFailure(snapshot), "Connection refused");
  // The snapshot failed without opening any prompt.
  EXPECT_EQ(prompts, 0);

  // The full list is a foreground request: the prompt opens.
  EXPECT_EQ(settleFailure(NotificationsApi(api()).getNotifications()), "Connection refused");
  EXPECT_EQ(prompts, 1);
}

TEST_F(NotificationsApiTest, NotificationsListAndMarkRead) {
  reply("Notifications/Feed", R"({"success":true,"data":[{"id":"n1","is_read":false}]})");
  EXPECT_EQ(settle(NotificationsApi(api()).getNotifications()).size(), 1u);
  // The full list asks for pages of 20, where the snapshot asked for 5.
  EXPECT_EQ(lastParams(), (Params{{"limit", "20"}, {"page", "1"}}));
  reply("Notifications/Read", R"({"success":true})");
  EXPECT_TRUE(settle(NotificationsApi(api()).markRead()));
  // Marking read goes out as a POST, checked on the last request sent.
  EXPECT_EQ(last().method, engine::HttpMethod::post);
}

TEST_F(NotificationsApiTest, PushSetting) {
  // Only a JSON boolean true reads as enabled. The string "true" and a missing field both read as
  // false. A success of false gives no value rather than false.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {R"({"success":true,"enabled":true})", true},
      {R"({"success":true,"enabled":"true"})", false},
      {R"({"success":true})", false},
      {R"({"success":false,"enabled":true})", std::nullopt},
  };
  for (const auto& [body, expected] : cases) {
    reply("User/PushSettings", body);
    EXPECT_EQ(settle(PushApi(api()).getPushEnabled()), expected) << body;
  }
  reply("User/PushSettings", "not json");
  // A body that does not parse fails the call, unlike a reply that only says success is false.
  EXPECT_EQ(settleFailure(PushApi(api()).getPushEnabled()), "Invalid response format");
  reply("User/PushSettings", R"({"success":true})");
  EXPECT_TRUE(settle(PushApi(api()).setPushEnabled(false)));
  // The flag is sent as "0" or "1", not as a boolean word.
  EXPECT_EQ(lastParams(), (Params{{"enabled", "0"}}));
  EXPECT_TRUE(settle(PushApi(api()).setPushEnabled(true)));
  EXPECT_EQ(lastParams(), (Params{{"enabled", "1"}}));
}

}  // namespace
}  // namespace quibs
