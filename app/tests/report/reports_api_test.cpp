// The reports wrapper.
#include <gtest/gtest.h>

#include "report/reports_api.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using testing::Params;

// Uses WrapperTest's reply, settle and lastParams helpers to drive ReportsApi against canned
// replies.
class ReportsApiTest : public testing::WrapperTest {};

// create resolves to the reply's success flag, and details is sent only when it is set.
TEST_F(ReportsApiTest, ReportsSendDetailsOnlyWhenGiven) {
  reply("Reports/Create", R"({"success":true})");
  EXPECT_TRUE(settle(ReportsApi(api()).create({.entityType = "user", .entityId = "u2", .reason = "spam"})));
  EXPECT_EQ(lastParams(), (Params{{"entity_type", "user"}, {"entity_id", "u2"}, {"reason", "spam"}}));
  EXPECT_TRUE(
      settle(ReportsApi(api()).create({.entityType = "quib", .entityId = "q1", .reason = "other", .details = "x"})));
  EXPECT_EQ(lastParams(),
            (Params{{"entity_type", "quib"}, {"entity_id", "q1"}, {"reason", "other"}, {"details", "x"}}));
  reply("Reports/Create", R"({"success":false})");
  EXPECT_FALSE(settle(ReportsApi(api()).create({.entityType = "quib", .entityId = "q1", .reason = "spam"})));
  // A refused connection fails the Future with the message "Connection refused" and brings up the
  // offline prompt once.
  refuseConnection("Reports/Create");
  EXPECT_EQ(settleFailure(ReportsApi(api()).create({.entityType = "quib", .entityId = "q1", .reason = "spam"})),
            "Connection refused");
  EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quibs
