// Malformed or unexpected requests get clear JSON errors and never stop the
// service.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Tests that bad requests get JSON error replies and that the service keeps answering afterwards.
// raw sends a GET, or a POST with an exact body and content type, outside the fixture's JSON
// helpers, and parses the reply without throwing. The tests cover unknown paths and wrong methods,
// bad JSON bodies and content types, odd query values, paths that try to leave the media folder,
// text that is not valid UTF-8, and malformed authorization headers.
class MalformedTest : public ServiceTest {
 protected:
  Answer raw(const std::string& method, const std::string& path, const std::string& body,
             const std::string& contentType) const {
    auto c = client();
    // Any method other than GET is sent as a POST.
    httplib::Result result = method == "GET" ? c.Get(path) : c.Post(path, body, contentType);
    Answer answer;
    // With no HTTP reply, the default Answer is returned unchanged.
    if (!result) return answer;
    answer.status = result->status;
    answer.raw = result->body;
    // With exceptions turned off, a body that is not JSON parses to a discarded value instead of
    // throwing, and the object check then fails with raw shown.
    answer.body = Json::parse(result->body, nullptr, false);
    return answer;
  }
};

TEST_F(MalformedTest, BadRequestsGetJsonErrors) {
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    const char* contentType;
    int status;
  };
  const Case cases[] = {
      {"GET", "/Quibs/Teleport", "", "", 404},                                    // unknown action
      {"GET", "/no/such/path/at/all", "", "", 404},                               // not an action path
      {"GET", "/Quibs/Like", "", "", 405},                                        // a POST action
      {"POST", "/Quibs/Feed", "{}", "application/json", 405},                     // a GET action
      {"POST", "/Quibs/Played", "{\"quib_id\": 1001}", "application/json", 400},  // not text
      {"POST", "/Quibs/Played", "{\"quib_id\": null}", "application/json", 400},
      {"POST", "/Quibs/Played", "{\"quib_id\": ", "application/json", 400},  // not JSON
      {"POST", "/Quibs/Played", "[\"1001\"]", "application/json", 400},      // not an object
      {"POST", "/Quibs/Played", "quib_id=1001", "application/x-www-form-urlencoded", 415},
      {"POST", "/Quibs/Played", "--x\r\nbroken", "multipart/form-data; boundary=x", 400},
  };
  for (const auto& c : cases) {
    auto answer = raw(c.method, c.path, c.body, c.contentType);
    EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path << " " << c.body;
    ASSERT_TRUE(answer.body.is_object()) << answer.raw;
    EXPECT_EQ(answer.body["success"], false);
    EXPECT_TRUE(answer.body["error"].is_string()) << answer.raw;
  }
  // A final ordinary request shows that none of the bad ones stopped the service.
  EXPECT_EQ(get("/Tags/Feed").status, 200);
}

TEST_F(MalformedTest, OddParameterValuesAreReadSafely) {
  // Negative, zero, overflowing, non-numeric and empty limits and pages, an emoji tag id and a
  // language 5000 characters long must all still give a normal feed.
  const httplib::Params cases[] = {
      {{"limit", "-5"}, {"page", "0"}},
      {{"limit", "99999999999999999999"}, {"page", "abc"}},
      {{"limit", ""}, {"tag_id", "🙂"}, {"lang", std::string(5000, 'x')}},
  };
  for (const auto& params : cases) {
    auto answer = get("/Quibs/Feed", params);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["success"], true);
  }
  EXPECT_EQ(get("/Search/All", {{"q", std::string("\xFF\xFE\x00", 3)}}).status, 400);  // not UTF-8
  // An embedded NUL is valid UTF-8, so this query is accepted.
  EXPECT_EQ(get("/Search/All", {{"q", std::string("a\x00b", 3)}}).body["success"], true);
  EXPECT_EQ(get("/Stations/Get", {{"id", "../../etc/passwd"}}).body["success"], false);
  // An encoded ../ in a media path must not reach files outside the media folder.
  EXPECT_EQ(client().Get("/media/audio/..%2F..%2Fstate.json")->status, 404);
  EXPECT_EQ(client().Get("/media/audio/999999.wav")->status, 404);
  // An empty user id is answered like an unknown user.
  EXPECT_EQ(client().Get("/User/Avatar?user_id=")->status, 404);
}

TEST_F(MalformedTest, TextsThatAreNotUtf8AreRefusedBeforeTheyAreStored) {
  const Signed demo = signIn();
  // The multipart patch carries a display name that is not valid UTF-8 and must be refused with
  // 400.
  auto answer =
      upload("/User/Patch", {{"display_name", std::string("Bad \xC3\x28 name"), "", ""}, {"username", "demo", "", ""}},
             demo.token);
  EXPECT_EQ(answer.status, 400);
  // This feedback message is not valid UTF-8 either, and it is sent without a token.
  auto json = raw("POST", "/Feedback/Create", "{\"kind\":\"bug\",\"message\":\"\xED\xA0\x80\"}", "application/json");
  EXPECT_EQ(json.status, 400);
  // The unchanged display name shows that the refused patch stored nothing.
  EXPECT_EQ(getData("/User/Profile", {{"username", "demo"}})["display_name"], "Demo Listener");
}

TEST_F(MalformedTest, TokensInOddShapesAreRejectedNotTrusted) {
  // Each odd header must be rejected, answered either with status 401 or with the unauthorized
  // message.
  for (const char* header : {"Bearer", "Basic abc", "Bearer qa_0000", "bearer x y z"}) {
    auto c = client();
    auto result = c.Get("/Notifications/Feed", {{"Authorization", header}});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->status == 401 || Json::parse(result->body)["message"] == "unauthorized") << header;
  }
}

}  // namespace
}  // namespace quibs_service::testing
