// The sessions wrapper: the signed-in devices and revoking them.
#include <gtest/gtest.h>

#include "profile/sessions_api.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using testing::Params;

class SessionsApiTest : public testing::WrapperTest {};

TEST_F(SessionsApiTest, SessionsTellAFailedLoadFromAnEmptyOne) {
  struct Case {
    const char* reply;
    std::optional<std::vector<std::string>> ids;
  };
  // Entries that are not records (4) are skipped, and a numeric id becomes "2". Data that is a
  // record, or no data, gives an empty list. success:false gives no value even with data.
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"s1","is_current":true},4,{"id":2}]})", std::vector<std::string>{"s1", "2"}},
      {R"({"success":true,"data":{"id":"s1"}})", std::vector<std::string>{}},
      {R"({"success":true})", std::vector<std::string>{}},
      {R"({"success":false,"data":[{"id":"s1"}]})", std::nullopt},
  };
  for (const auto& c : cases) {
    reply("User/Sessions", c.reply);
    const auto sessions = settle(SessionsApi(api()).getSessions());
    ASSERT_EQ(sessions.has_value(), c.ids.has_value()) << c.reply;
    if (!sessions) continue;
    std::vector<std::string> ids;
    for (const auto& s : *sessions) ids.push_back(s.id);
    EXPECT_EQ(ids, *c.ids) << c.reply;
  }
  // Listing sessions sends no parameters.
  EXPECT_TRUE(lastParams().empty());
  reply("User/Sessions", R"({"error":"signed out"})");
  // A body with only "error" fails with that text after "API error: ".
  EXPECT_EQ(settleFailure(SessionsApi(api()).getSessions()), "API error: signed out");
}

TEST_F(SessionsApiTest, RevokingSessions) {
  reply("User/RevokeSession", R"({"success":true})");
  // Revoking posts the single session_id parameter.
  EXPECT_TRUE(settle(SessionsApi(api()).revokeSession("s2")));
  EXPECT_EQ(last().method, engine::HttpMethod::post);
  EXPECT_EQ(lastParams(), (Params{{"session_id", "s2"}}));
  reply("User/RevokeOtherSessions", R"({"success":false})");
  // A refusal settles as false rather than as a failure; only a broken connection fails.
  EXPECT_FALSE(settle(SessionsApi(api()).revokeOtherSessions()));
  EXPECT_TRUE(lastParams().empty());
  refuseConnection("User/RevokeOtherSessions");
  EXPECT_EQ(settleFailure(SessionsApi(api()).revokeOtherSessions()), "Connection refused");
}

}  // namespace
}  // namespace quibs
