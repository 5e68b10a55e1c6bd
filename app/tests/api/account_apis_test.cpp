// The smaller account wrappers: sessions, notifications, push, feedback and
// reports.
#include <gtest/gtest.h>

#include "api/feedback_api.h"
#include "api/notifications_api.h"
#include "api/push_api.h"
#include "api/reports_api.h"
#include "api/sessions_api.h"
#include "wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class AccountApisTest : public testing::WrapperTest {};

// From a data array, non-object entries are skipped and a number id reads as text ("2"). Data that
// is an object or missing gives an empty list, while success false or an error reply gives no
// value, so a failed load is told apart from an empty one.
TEST_F(AccountApisTest, SessionsTellAFailedLoadFromAnEmptyOne) {
  struct Case {
    const char* reply;
    std::optional<std::vector<std::string>> ids;
  };
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"s1","is_current":true},4,{"id":2}]})", std::vector<std::string>{"s1", "2"}},
      {R"({"success":true,"data":{"id":"s1"}})", std::vector<std::string>{}},
      {R"({"success":true})", std::vector<std::string>{}},
      {R"({"success":false,"data":[{"id":"s1"}]})", std::nullopt},
      {R"({"error":"signed out"})", std::nullopt},
  };
  for (const auto& c : cases) {
    reply("User/Sessions", c.reply);
    const auto sessions = settle(SessionsApi::getSessions());
    ASSERT_EQ(sessions.has_value(), c.ids.has_value()) << c.reply;
    if (!sessions) continue;
    std::vector<std::string> ids;
    for (const auto& s : *sessions) ids.push_back(s.id);
    EXPECT_EQ(ids, *c.ids) << c.reply;
  }
  // Listing sessions sends no parameters.
  EXPECT_TRUE(lastParams().empty());
}

// revokeSession posts the session id; revokeOtherSessions sends nothing, and both a false success
// and a refused connection come back as false.
TEST_F(AccountApisTest, RevokingSessions) {
  reply("User/RevokeSession", R"({"success":true})");
  EXPECT_TRUE(settle(SessionsApi::revokeSession("s2")));
  EXPECT_EQ(last().method, engine::HttpMethod::post);
  EXPECT_EQ(lastParams(), (Params{{"session_id", "s2"}}));
  reply("User/RevokeOtherSessions", R"({"success":false})");
  EXPECT_FALSE(settle(SessionsApi::revokeOtherSessions()));
  EXPECT_TRUE(lastParams().empty());
  refuseConnection("User/RevokeOtherSessions");
  EXPECT_FALSE(settle(SessionsApi::revokeOtherSessions()));
}

// unread is read as a whole number rounded down, so 2.9 becomes 2. Unlike sessions, a non-object
// item in data fails the whole snapshot.
TEST_F(AccountApisTest, FeedSnapshotReadsItemsAndAWholeUnreadCount) {
  struct Case {
    const char* reply;
    std::optional<std::pair<std::size_t, std::int64_t>> expected;  // items, unread
  };
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"n1"},{"id":"n2"}],"unread":3.0})", std::pair<std::size_t, std::int64_t>{2, 3}},
      {R"({"success":true,"data":[{"id":"n1"}],"unread":2.9})", std::pair<std::size_t, std::int64_t>{1, 2}},
      {R"({"success":true,"data":{"id":"n1"}})", std::pair<std::size_t, std::int64_t>{0, 0}},
      {R"({"success":false,"data":[],"unread":1})", std::nullopt},
      {R"({"success":true,"data":[{"id":"n1"},"x"],"unread":1})", std::nullopt},
  };
  for (const auto& c : cases) {
    reply("Notifications/Feed", c.reply);
    const auto snapshot = settle(NotificationsApi().getFeedSnapshot());
    ASSERT_EQ(snapshot.has_value(), c.expected.has_value()) << c.reply;
    if (!snapshot) continue;
    EXPECT_EQ(snapshot->items.size(), c.expected->first) << c.reply;
    EXPECT_EQ(snapshot->unread, c.expected->second) << c.reply;
  }
  // The snapshot always asks for page 1 with 5 items.
  EXPECT_EQ(lastParams(), (Params{{"limit", "5"}, {"page", "1"}}));
}

TEST_F(AccountApisTest, FeedSnapshotIsABackgroundPollWithoutAPrompt) {
  // With the connection refused, the snapshot gives no value and opens no offline prompt.
  refuseConnection("Notifications/Feed");
  auto snapshot = NotificationsApi().getFeedSnapshot();
  EXPECT_FALSE(settle(snapshot).has_value());
  EXPECT_EQ(prompts, 0);

  // The full list is a foreground request: the prompt opens.
  EXPECT_TRUE(settle(NotificationsApi().getNotifications()).empty());
  EXPECT_EQ(prompts, 1);
}

TEST_F(AccountApisTest, NotificationsListAndMarkRead) {
  reply("Notifications/Feed", R"({"success":true,"data":[{"id":"n1","is_read":false}]})");
  EXPECT_EQ(settle(NotificationsApi().getNotifications()).size(), 1u);
  // The full list asks for 20 items on page 1, where the snapshot asks for 5.
  EXPECT_EQ(lastParams(), (Params{{"limit", "20"}, {"page", "1"}}));
  reply("Notifications/Read", R"({"success":true})");
  EXPECT_TRUE(settle(NotificationsApi().markRead()));
  EXPECT_EQ(last().method, engine::HttpMethod::post);
}

TEST_F(AccountApisTest, PushSetting) {
  // Only a JSON true counts as enabled; the string "true" and a missing field read as false, and a
  // failed or unparsable reply gives no value.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {R"({"success":true,"enabled":true})", true},
      {R"({"success":true,"enabled":"true"})", false},
      {R"({"success":true})", false},
      {R"({"success":false,"enabled":true})", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& [body, expected] : cases) {
    reply("User/PushSettings", body);
    EXPECT_EQ(settle(PushApi::getPushEnabled()), expected) << body;
  }
  reply("User/PushSettings", R"({"success":true})");
  EXPECT_TRUE(settle(PushApi::setPushEnabled(false)));
  // The flag is sent as "0" or "1".
  EXPECT_EQ(lastParams(), (Params{{"enabled", "0"}}));
  EXPECT_TRUE(settle(PushApi::setPushEnabled(true)));
  EXPECT_EQ(lastParams(), (Params{{"enabled", "1"}}));
}

TEST_F(AccountApisTest, FeedbackAddsTheDiagnosticsAfterKindAndMessage) {
  reply("Feedback/Create", R"({"success":true})");
  EXPECT_TRUE(settle(FeedbackApi().send("bug", "It stops")));
  EXPECT_EQ(lastParams(), (Params{{"kind", "bug"}, {"message", "It stops"}}));

  // The diagnostics follow kind and message in a fixed order, with an empty app version still sent
  // as an empty value; the platform is added by the wrapper, since it is not in the diagnostics.
  const ReportDiagnostics diagnostics{.appVersion = "", .osVersion = "10.0.19045", .locale = "sv", .route = "/feed"};
  EXPECT_TRUE(settle(FeedbackApi().send("idea", "More", diagnostics)));
  EXPECT_EQ(lastParams(), (Params{{"kind", "idea"},
                                  {"message", "More"},
                                  {"app_version", ""},
                                  {"platform", "windows"},
                                  {"os_version", "10.0.19045"},
                                  {"locale", "sv"},
                                  {"route", "/feed"}}));

  reply("Feedback/Create", R"({"success":false})");
  EXPECT_FALSE(settle(FeedbackApi().send("other", "x")));
}

// details is sent only when given; a refused connection returns false after exactly one offline
// prompt.
TEST_F(AccountApisTest, ReportsSendDetailsOnlyWhenGiven) {
  reply("Reports/Create", R"({"success":true})");
  EXPECT_TRUE(settle(ReportsApi().create({.entityType = "user", .entityId = "u2", .reason = "spam"})));
  EXPECT_EQ(lastParams(), (Params{{"entity_type", "user"}, {"entity_id", "u2"}, {"reason", "spam"}}));
  EXPECT_TRUE(settle(ReportsApi().create({.entityType = "quib", .entityId = "q1", .reason = "other", .details = "x"})));
  EXPECT_EQ(lastParams(),
            (Params{{"entity_type", "quib"}, {"entity_id", "q1"}, {"reason", "other"}, {"details", "x"}}));
  refuseConnection("Reports/Create");
  EXPECT_FALSE(settle(ReportsApi().create({.entityType = "quib", .entityId = "q1", .reason = "spam"})));
  EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quibs
