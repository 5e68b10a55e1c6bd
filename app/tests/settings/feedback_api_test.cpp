// The feedback wrapper: a message and the facts that go along with it.
#include <gtest/gtest.h>

#include "settings/feedback_api.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using testing::Params;

class FeedbackApiTest : public testing::WrapperTest {};

TEST_F(FeedbackApiTest, FeedbackAddsTheDiagnosticsAfterKindAndMessage) {
  // The success flag of the reply decides send's result.
  reply("Feedback/Create", R"({"success":true})");
  EXPECT_TRUE(settle(FeedbackApi(api()).send("bug", "It stops")));
  // Without diagnostics, only kind and message are sent.
  EXPECT_EQ(lastParams(), (Params{{"kind", "bug"}, {"message", "It stops"}}));

  // An empty app version is still sent, as an empty value, and platform is added as windows even
  // though the struct is not given one.
  const ReportDiagnostics diagnostics{.appVersion = "", .osVersion = "10.0.19045", .locale = "sv", .route = "/feed"};
  EXPECT_TRUE(settle(FeedbackApi(api()).send("idea", "More", diagnostics)));
  EXPECT_EQ(lastParams(), (Params{{"kind", "idea"},
                                  {"message", "More"},
                                  {"app_version", ""},
                                  {"platform", "windows"},
                                  {"os_version", "10.0.19045"},
                                  {"locale", "sv"},
                                  {"route", "/feed"}}));

  // A reply with success false makes send report false.
  reply("Feedback/Create", R"({"success":false})");
  EXPECT_FALSE(settle(FeedbackApi(api()).send("other", "x")));
}

}  // namespace
}  // namespace quibs
