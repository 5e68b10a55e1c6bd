// Faults armed through the control endpoint, each scoped to the next calls
// of one module/action.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Tests fault injection through the control endpoint. Each test arms a fault for one module/action
// target, then checks what ordinary requests to that target get back. arm posts the fault and
// records a failure unless it is accepted; feed requests /Tags/Feed, the usual target. The tests
// cover status faults, dropped connections, non-object bodies, error members, custom replies and
// delays, as well as wildcard targets, clearing, refusing malformed faults, the request log, and
// resetting the seeded data. A fault stays in effect across calls until its count is used up, so
// the order of requests within a test matters.
class FaultsTest : public ServiceTest {
 protected:
  // An ASSERT inside a helper only returns from the helper; the failure is recorded, but the
  // calling test keeps running.
  void arm(const Json& fault) { ASSERT_EQ(control("faults", fault).body["success"], true) << fault.dump(); }
  Answer feed() const { return get("/Tags/Feed"); }
};

TEST_F(FaultsTest, AStatusFaultAnswersItsStatusForItsCountOnly) {
  arm({{"target", "Tags/Feed"}, {"kind", "status"}, {"status", 500}, {"count", 2}});
  EXPECT_EQ(feed().status, 500);
  EXPECT_EQ(get("/Quibs/Feed", {{"limit", "1"}}).status, 200);  // other actions are not touched
  auto second = feed();
  EXPECT_EQ(second.status, 500);
  EXPECT_EQ(second.body["success"], false);
  // A status fault without a body gives success false and no error member.
  EXPECT_FALSE(second.body.contains("error"));
  // The third call is past the count of two, so the real handler answers.
  EXPECT_EQ(feed().status, 200);
}

TEST_F(FaultsTest, A401FaultLooksLikeARejectedToken) {
  // The supplied body replaces the default one, so clients see the same message as for a rejected
  // token.
  arm({{"target", "Tags/Feed"},
       {"kind", "status"},
       {"status", 401},
       {"body", {{"success", false}, {"message", "invalid_token"}}}});
  auto answer = feed();
  EXPECT_EQ(answer.status, 401);
  EXPECT_EQ(answer.body["message"], "invalid_token");
}

TEST_F(FaultsTest, ADroppedConnectionGivesNoAnswer) {
  arm({{"target", "Tags/Feed"}, {"kind", "drop"}});
  auto answer = feed();
  EXPECT_EQ(answer.status, -1);
  EXPECT_NE(answer.error, httplib::Error::Success);
  // No count was given and the next call succeeds, so this fault applied to a single call.
  EXPECT_EQ(feed().status, 200);
}

TEST_F(FaultsTest, BodiesThatAreNotJsonObjects) {
  arm({{"target", "Tags/Feed"}, {"kind", "not_json"}});
  auto html = feed();
  EXPECT_EQ(html.status, 200);
  // The HTML body does not parse as JSON, so body is null and only raw holds the text.
  EXPECT_TRUE(html.body.is_null());
  EXPECT_NE(html.raw.find("<html>"), std::string::npos);

  arm({{"target", "Tags/Feed"}, {"kind", "json_array"}});
  EXPECT_TRUE(feed().body.is_array());
}

TEST_F(FaultsTest, AnErrorMemberAndACustomReply) {
  arm({{"target", "Tags/Feed"}, {"kind", "error"}, {"error", "Too many requests"}});
  EXPECT_EQ(feed().body["error"], "Too many requests");
  // An empty error string is still sent as a member, not left out.
  arm({{"target", "Tags/Feed"}, {"kind", "error"}, {"error", ""}});
  EXPECT_EQ(feed().body["error"], "");

  arm({{"target", "User/SignIn"},
       {"kind", "reply"},
       {"body", {{"success", false}, {"message", "failed_to_send_otp"}}}});
  EXPECT_EQ(post("/User/SignIn", {{"type", "email"}, {"value", "demo@example.com"}}).body["message"],
            "failed_to_send_otp");
}

TEST_F(FaultsTest, ADelayHoldsTheAnswerPastTheClientsTimeOut) {
  arm({{"target", "Tags/Feed"}, {"kind", "delay"}, {"delay_ms", 3000}});
  // This client gives up long before the three-second delay ends; the failure is a read error, so
  // the connection itself was made.
  auto c = client(0.2);
  auto late = c.Get("/Tags/Feed");
  EXPECT_FALSE(late);
  EXPECT_EQ(late.error(), httplib::Error::Read);

  arm({{"target", "Tags/Feed"}, {"kind", "delay"}, {"delay_ms", 50}});
  EXPECT_EQ(feed().body["success"], true);  // a short delay still answers normally
}

TEST_F(FaultsTest, AWildcardTargetsEveryActionAndFaultsCanBeCleared) {
  // With count -1 the fault hits two calls in a row on different actions, and only faults/clear
  // ends it.
  arm({{"target", "*"}, {"kind", "status"}, {"status", 503}, {"count", -1}});
  EXPECT_EQ(feed().status, 503);
  EXPECT_EQ(get("/Quibs/Feed").status, 503);
  EXPECT_EQ(control("faults/clear").body["success"], true);
  EXPECT_EQ(feed().status, 200);
}

TEST_F(FaultsTest, MalformedFaultsAreRefused) {
  // Each entry breaks one rule: no target, an unknown kind, a status of 42, a negative delay, a
  // zero count, a reply with no body, or a fault that is not an object.
  const Json bad[] = {
      {{"kind", "drop"}},
      {{"target", "Tags/Feed"}, {"kind", "explode"}},
      {{"target", "Tags/Feed"}, {"kind", "status"}, {"status", 42}},
      {{"target", "Tags/Feed"}, {"kind", "delay"}, {"delay_ms", -5}},
      {{"target", "Tags/Feed"}, {"kind", "drop"}, {"count", 0}},
      {{"target", "Tags/Feed"}, {"kind", "reply"}},
      Json::array(),
  };
  for (const auto& fault : bad) {
    auto answer = control("faults", fault);
    EXPECT_EQ(answer.status, 400) << fault.dump();
    EXPECT_TRUE(answer.body["error"].is_string());
  }
  // None of the refused faults took effect.
  EXPECT_EQ(feed().status, 200);
}

TEST_F(FaultsTest, TheRequestLogShowsWhatClientsSent) {
  post("/Quibs/Played", {{"quib_id", "1001"}});
  auto c = client();
  auto result = c.Get("/__control/requests?target=Quibs/Played");
  ASSERT_TRUE(result);
  const Json entries = Json::parse(result->body)["data"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["form"], "json");
  EXPECT_EQ(entries[0]["params"]["quib_id"], "1001");
  // The log keeps a flag for the authorization header rather than its value; this post was sent
  // without a token.
  EXPECT_EQ(entries[0]["headers"]["authorization"], false);
  EXPECT_EQ(entries[0]["status"], 200);
}

TEST_F(FaultsTest, ResetRestoresTheSeededData) {
  const Signed demo = signIn();
  // Only the display name changes, and reset must restore it.
  post("/User/Patch", {{"display_name", "Changed"}, {"username", "demo"}}, demo.token);
  ASSERT_EQ(control("reset").body["success"], true);
  EXPECT_EQ(getData("/User/Profile", {{"username", "demo"}})["display_name"], "Demo Listener");
  EXPECT_EQ(get("/User/Sessions", {}, demo.token).status, 401);  // sessions were reset too
}

}  // namespace
}  // namespace quibs_service::testing
