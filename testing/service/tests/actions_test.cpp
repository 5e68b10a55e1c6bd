// Writes that change the data while the service runs: quib actions, follows,
// blocks, comments, stations, notifications and account settings.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Each test runs with a signed-in viewer and a quib by another author, so likes, follows and
// blocks never aim at the viewer's own content, which the service can refuse (a self-follow fails
// in the follow test).
class ActionsTest : public ServiceTest {
 protected:
  // The base fixture's SetUp runs first, so its own preparation is done before any request made
  // here.
  void SetUp() override {
    ServiceTest::SetUp();
    demo_ = signIn();
    // Scans the first 15 feed entries in order and keeps the first one not written by demo; if all
    // 15 are demo's, first_ stays a null Json.
    for (const auto& quib : getData("/Quibs/Feed", {{"limit", "15"}}, demo_.token)) {
      if (quib["user"]["username"] != "demo") {
        first_ = quib;
        break;
      }
    }
    // A fatal assertion in SetUp skips the test body, so the tests below can index first_ without
    // checking it.
    ASSERT_TRUE(first_.is_object());
  }
  // Its token and userId are used both to act as the viewer and, in a few tests, as a target the
  // service must refuse.
  Signed demo_;
  Json first_;  // the newest quib of the feed by someone else
};

// Expectations come from first_, not fixed values, so the test holds from either starting state:
// with likes 7 and liked false, the first call gives liked true and 8, and the second gives false
// and 7 again.
TEST_F(ActionsTest, ALikeTogglesAndTheFeedShowsIt) {
  const std::string id = first_["id"];
  const int64_t likes = first_["stats"]["likes"];
  const bool liked = first_["actions"]["liked"];
  auto once = post("/Quibs/Like", {{"quib_id", id}}, demo_.token);
  ASSERT_EQ(once.body["success"], true);
  EXPECT_EQ(once.body["liked"], !liked);
  EXPECT_EQ(once.body["likes"], likes + (liked ? -1 : 1));
  // Reads the quib back through another endpoint, so the toggle is shown to be stored and not only
  // echoed in the reply.
  auto shown = get("/Quibs/Listen", {{"short_url", first_["short_url"]}}, demo_.token).body["data"];
  EXPECT_EQ(shown["actions"]["liked"], !liked);
  EXPECT_EQ(shown["stats"]["likes"], once.body["likes"]);

  auto twice = post("/Quibs/Like", {{"quib_id", id}}, demo_.token);
  EXPECT_EQ(twice.body["liked"], liked);
  EXPECT_EQ(twice.body["likes"], likes);
  // An unknown quib id is refused in the body with success false.
  EXPECT_EQ(post("/Quibs/Like", {{"quib_id", "999999"}}, demo_.token).body["success"], false);
}

// Each toggle is compared with the negation of the flag read at setup, so the test works whether
// or not the viewer had already bookmarked or shared the quib.
TEST_F(ActionsTest, BookmarkShareAndPlayedCount) {
  const std::string id = first_["id"];
  EXPECT_EQ(post("/Quibs/Bookmark", {{"quib_id", id}}, demo_.token).body["bookmarked"],
            !first_["actions"]["bookmarked"]);
  auto bookmarks = get("/User/Bookmarks", {{"offset", "0"}, {"limit", "20"}}, demo_.token);
  bool found = false;
  // found becomes true if any returned bookmark carries this id; only the first page of 20 is
  // searched.
  for (const auto& quib : bookmarks.body["data"]) found = found || quib["id"] == id;
  EXPECT_EQ(found, !first_["actions"]["bookmarked"]);
  EXPECT_EQ(post("/Quibs/Share", {{"quib_id", id}}, demo_.token).body["shared"], !first_["actions"]["shared"]);
  // Sent without a token, and the play count still rises by exactly one over the setup value.
  auto played = post("/Quibs/Played", {{"quib_id", id}});  // anyone may report a play
  EXPECT_EQ(played.body["plays"], first_["stats"]["plays"].get<int64_t>() + 1);
}

TEST_F(ActionsTest, ASignedOutShareIsCountedWithoutAMark) {
  const std::string id = first_["id"];
  // Reads the share count as seen with a given token; an empty token reads it signed out.
  const auto shares = [&](const std::string& token) {
    return get("/Quibs/Listen", {{"short_url", first_["short_url"]}}, token).body["data"]["stats"]["shares"];
  };
  const int64_t before = first_["stats"]["shares"];
  // n runs 1 to 2, and each signed-out share should raise the count by one more: with before at 5,
  // the replies say 6, then 7.
  for (int64_t n = 1; n <= 2; ++n) {
    auto answer = post("/Quibs/Share", {{"quib_id", id}});  // no token: every share counts
    ASSERT_EQ(answer.body["success"], true);
    EXPECT_EQ(answer.body["shared"], false);
    EXPECT_EQ(answer.body["shares"], before + n);
  }
  EXPECT_EQ(shares(""), before + 2);
  // A signed-in listener's share still toggles their mark, on top of those.
  const bool marked = first_["actions"]["shared"];
  auto mine = post("/Quibs/Share", {{"quib_id", id}}, demo_.token);
  EXPECT_EQ(mine.body["shared"], !marked);
  EXPECT_EQ(mine.body["shares"], before + 2 + (marked ? -1 : 1));
  EXPECT_EQ(shares(demo_.token), mine.body["shares"]);
  // An unknown quib id is refused even when signed out.
  EXPECT_EQ(post("/Quibs/Share", {{"quib_id", "999999"}}).body["success"], false);
}

TEST_F(ActionsTest, FollowTogglesAndNotifiesTheFollowedUser) {
  const std::string authorId = first_["user"]["id"];
  const std::string author = first_["user"]["username"];
  // The author's followed flag as the viewer saw it at setup is the baseline for every check
  // below.
  const bool following = first_["user"]["followed"];
  auto answer = post("/User/Follow", {{"user_id", authorId}}, demo_.token);
  ASSERT_EQ(answer.body["success"], true);
  EXPECT_EQ(answer.body["following"], !following);
  // Only the type is checked here; the value must then match the profile's followers count.
  EXPECT_TRUE(answer.body["followers_count"].is_number_integer());
  auto profile = get("/User/Profile", {{"username", author}}, demo_.token).body["data"];
  EXPECT_EQ(profile["is_following"], !following);
  EXPECT_EQ(profile["followers"], answer.body["followers_count"]);
  // Asked without a token, so this is the public list of the author's followers, searched for
  // demo.
  auto followers =
      get("/User/Follows", {{"user_id", authorId}, {"type", "followers"}, {"offset", "0"}, {"limit", "30"}});
  bool listed = false;
  for (const auto& user : followers.body["data"]) listed = listed || user["username"] == "demo";
  EXPECT_EQ(listed, !following);
  // Following oneself is refused.
  EXPECT_EQ(post("/User/Follow", {{"user_id", demo_.userId}}, demo_.token).body["success"], false);
}

TEST_F(ActionsTest, BlockingHidesTheUsersQuibsAndCanBeUndone) {
  const std::string authorId = first_["user"]["id"];
  // ASSERT because the feed check below only means something if the block took effect; the true
  // reply assumes demo had not already blocked this author.
  ASSERT_EQ(post("/User/Block", {{"user_id", authorId}}, demo_.token).body["blocked"], true);
  // A page of 100 is read, so any quib by the blocked author left in the feed would show up.
  for (const auto& quib : getData("/Quibs/Feed", {{"limit", "100"}}, demo_.token)) {
    EXPECT_NE(quib["user"]["id"], authorId);
  }
  bool listed = false;
  for (const auto& user : getData("/User/Blocked", {}, demo_.token)) listed = listed || user["id"] == authorId;
  EXPECT_TRUE(listed);
  // A second block call undoes the first and reports blocked false.
  EXPECT_EQ(post("/User/Block", {{"user_id", authorId}}, demo_.token).body["blocked"], false);
}

TEST_F(ActionsTest, CommentsFormThreadsWithAnswersLikesAndDeletion) {
  const std::string quibId = first_["id"];
  // Surrounding spaces are trimmed, so the stored text is "first!".
  auto top = post("/Comments/Add", {{"quib_id", quibId}, {"text", "  first!  "}}, demo_.token);
  ASSERT_EQ(top.body["success"], true) << top.raw;
  const Json& comment = top.body["data"];
  EXPECT_EQ(comment["text"], "first!");
  EXPECT_EQ(comment["is_owner"], true);
  // A top-level comment has a null reply_to, while the answer below carries its parent's id.
  EXPECT_TRUE(comment["reply_to"].is_null());
  const std::string commentId = comment["id"];
  auto answer =
      post("/Comments/Add", {{"quib_id", quibId}, {"text", "an answer"}, {"reply_to", commentId}}, demo_.token);
  EXPECT_EQ(answer.body["data"]["reply_to"], commentId);
  // Liking a comment takes both the quib id and the comment id.
  EXPECT_EQ(post("/Comments/Like", {{"quib_id", quibId}, {"comment_id", commentId}}, demo_.token).body["liked"], true);

  auto thread = get("/Comments/Feed", {{"quib_id", quibId}}, demo_.token).body["data"];
  ASSERT_FALSE(thread.empty());
  // Entry 0 should be this comment because it is the newest top-level one; the answer is nested
  // under its replies and not listed as an entry of its own.
  EXPECT_EQ(thread[0]["id"], commentId);  // newest first
  EXPECT_EQ(thread[0]["stats"]["likes"], 1);
  EXPECT_EQ(thread[0]["actions"]["liked"], true);
  // replied is true because the viewer answered this comment.
  EXPECT_EQ(thread[0]["actions"]["replied"], true);
  ASSERT_EQ(thread[0]["replies"].size(), 1u);
  EXPECT_EQ(thread[0]["replies"][0]["text"], "an answer");

  // Text made only of spaces is empty after trimming and is refused.
  EXPECT_EQ(post("/Comments/Add", {{"quib_id", quibId}, {"text", "   "}}, demo_.token).body["success"], false);
  EXPECT_EQ(post("/Comments/Delete", {{"comment_id", commentId}}, demo_.token).body["success"], true);
  // Read signed out; the deleted comment must no longer appear among the top-level entries.
  for (const auto& c : getData("/Comments/Feed", {{"quib_id", quibId}})) EXPECT_NE(c["id"], commentId);
}

TEST_F(ActionsTest, StationsAreCreatedSubscribedAndDeleted) {
  const std::string quibId = first_["id"];
  // author_ids is empty and quib_ids holds the one quib, so created.quibs[0] must be that quib.
  auto created = post(
      "/Stations/Create",
      {{"name", "My Station"}, {"visibility", "private"}, {"tag_ids", "1,2"}, {"author_ids", ""}, {"quib_ids", quibId}},
      demo_.token);
  ASSERT_EQ(created.body["success"], true) << created.raw;
  EXPECT_EQ(created.body["is_owner"], true);
  EXPECT_EQ(created.body["visibility"], "private");
  EXPECT_EQ(created.body["quibs"][0]["id"], quibId);
  const std::string id = created.body["id"];
  // Asked without a token, a private station answers success false.
  EXPECT_EQ(get("/Stations/Get", {{"id", id}}).body["success"], false);  // private: only its owner sees it
  // The short_url passed as id finds the same station, so Get accepts either form for its owner.
  EXPECT_EQ(get("/Stations/Get", {{"id", created.body["short_url"]}}, demo_.token).body["id"], id);
  EXPECT_FALSE(
      get("/Stations/Feed", {{"station_id", id}, {"limit", "20"}, {"page", "1"}}, demo_.token).body["data"].empty());
  auto mine = get("/Stations/Index", {{"user_id", demo_.userId}}, demo_.token).body["data"];
  bool listed = false;
  for (const auto& s : mine) listed = listed || s["id"] == id;
  EXPECT_TRUE(listed);

  // Emptying every tag, author and quib list leaves nothing for the station to draw from, so the
  // update is refused with station_empty.
  EXPECT_EQ(post("/Stations/Update",
                 {{"id", id},
                  {"name", "Renamed"},
                  {"visibility", "public"},
                  {"tag_ids", ""},
                  {"author_ids", ""},
                  {"quib_ids", ""}},
                 demo_.token)
                .body["message"],
            "station_empty");
  const Signed other = signIn("alice_w@example.com");
  // The refused update left the station private, so another user cannot subscribe yet.
  EXPECT_EQ(post("/Stations/Subscribe", {{"station_id", id}}, other.token).body["success"], false);
  // Keeping one tag makes the same update succeed and turns the station public, which lets the
  // next subscription go through.
  ASSERT_EQ(post("/Stations/Update",
                 {{"id", id},
                  {"name", "Renamed"},
                  {"visibility", "public"},
                  {"tag_ids", "1"},
                  {"author_ids", ""},
                  {"quib_ids", ""}},
                 demo_.token)
                .body["name"],
            "Renamed");
  auto subscribed = post("/Stations/Subscribe", {{"station_id", id}}, other.token);
  EXPECT_EQ(subscribed.body["subscribed"], true);
  // One subscriber, since alice is the only one.
  EXPECT_EQ(subscribed.body["subscribers_count"], 1);
  bool subscribedListed = false;
  for (const auto& s : getData("/Stations/Index", {{"subscribed", "1"}}, other.token)) {
    subscribedListed = subscribedListed || s["id"] == id;
  }
  EXPECT_TRUE(subscribedListed);
  // Only the owner may delete; another user's attempt fails and the owner's succeeds.
  EXPECT_EQ(post("/Stations/Delete", {{"id", id}}, other.token).body["success"], false);
  EXPECT_EQ(post("/Stations/Delete", {{"id", id}}, demo_.token).body["success"], true);
  // After deletion even the owner gets success false.
  EXPECT_EQ(get("/Stations/Get", {{"id", id}}, demo_.token).body["success"], false);
}

TEST_F(ActionsTest, NotificationsCountUnreadUntilRead) {
  auto feed = get("/Notifications/Feed", {{"limit", "20"}, {"page", "1"}}, demo_.token);
  ASSERT_EQ(feed.body["success"], true);
  // The test relies on fixed counts in the starting data: 3 unread among 15 notifications, with
  // the newest unread.
  EXPECT_EQ(feed.body["unread"], 3);
  EXPECT_EQ(feed.body["data"].size(), 15u);  // one of every kind
  EXPECT_EQ(feed.body["data"][0]["is_read"], false);
  // limit caps the page, here to 5 entries.
  EXPECT_EQ(get("/Notifications/Feed", {{"limit", "5"}, {"page", "1"}}, demo_.token).body["data"].size(), 5u);

  const Signed alice = signIn("alice_w@example.com");
  // Alice likes the first quib on demo's public profile, which should add one unread quib_like
  // notification from alice at the top of demo's feed.
  post("/Quibs/Like", {{"quib_id", get("/User/Profile", {{"username", "demo"}}).body["data"]["quibs"][0]["id"]}},
       alice.token);
  auto after = get("/Notifications/Feed", {{"limit", "5"}, {"page", "1"}}, demo_.token);
  EXPECT_EQ(after.body["unread"], 4);
  EXPECT_EQ(after.body["data"][0]["type"], "quib_like");
  EXPECT_EQ(after.body["data"][0]["source"]["username"], "alice_w");

  // An empty body marks every notification read, so unread drops to 0.
  EXPECT_EQ(post("/Notifications/Read", Json::object(), demo_.token).body["success"], true);
  EXPECT_EQ(get("/Notifications/Feed", {{"limit", "5"}, {"page", "1"}}, demo_.token).body["unread"], 0);
}

TEST_F(ActionsTest, SearchAnswersAllFourGroups) {
  auto all = get("/Search/All", {{"q", "morning"}, {"limit", "8"}});
  ASSERT_EQ(all.body["success"], true);
  // All four groups must be arrays even when empty.
  for (const char* key : {"quibs", "authors", "stations", "tags"}) EXPECT_TRUE(all.body["data"][key].is_array()) << key;
  EXPECT_FALSE(all.body["data"]["tags"].empty());
  EXPECT_FALSE(all.body["data"]["stations"].empty());
  // Matching ignores case: "ALICE" finds exactly alice_w.
  auto authors = get("/Search/Authors", {{"q", "ALICE"}, {"limit", "5"}});
  ASSERT_EQ(authors.body["data"].size(), 1u);
  EXPECT_EQ(authors.body["data"][0]["username"], "alice_w");
  // An empty query still fills a page of 8 suggestions.
  auto popular = get("/Search/Suggest", {{"q", ""}, {"limit", "8"}});
  EXPECT_EQ(popular.body["data"].size(), 8u);
  EXPECT_EQ(get("/Search/Suggestions", {{"limit", "10"}, {"sort", "random"}}).body["data"].size(), 10u);
}

TEST_F(ActionsTest, ProfileEditsAndThePushSetting) {
  // activity_visibility, interests and languages are sent as JSON text inside form fields.
  auto edited = post("/User/Patch",
                     {{"display_name", "Demo Renamed"},
                      {"description", "New bio"},
                      {"website", "example.org"},
                      {"username", "demo"},
                      {"activity_visibility", R"({"likes":false})"},
                      {"interests", R"(["3","1"])"},
                      {"languages", R"(["en","de"])"}},
                     demo_.token);
  ASSERT_EQ(edited.body["success"], true) << edited.raw;
  auto profile = get("/User/Profile", {{"username", "demo"}}).body["data"];
  EXPECT_EQ(profile["display_name"], "Demo Renamed");
  // A leading @ is stripped, so "@demo" resolves to the same profile.
  EXPECT_EQ(get("/User/Profile", {{"username", "@demo"}}).body["data"]["id"], profile["id"]) << "as links write it";
  EXPECT_EQ(profile["activity_visibility"]["likes"], false);
  // Interests keep the order they were given in, so "3" comes first.
  EXPECT_EQ(profile["interests"][0]["id"], "3");
  EXPECT_EQ(profile["languages"], Json::array({"en", "de"}));
  // Taking another user's name is refused with invalid_username, while sending one's own unchanged
  // name passed above.
  EXPECT_EQ(post("/User/Patch", {{"display_name", "x"}, {"username", "alice_w"}}, demo_.token).body["message"],
            "invalid_username");
  // A field that does not parse as JSON fails the whole patch.
  EXPECT_EQ(post("/User/Patch", {{"display_name", "x"}, {"interests", "not json"}}, demo_.token).body["success"],
            false);

  // Push starts enabled, and posting "0" turns it off.
  EXPECT_EQ(get("/User/PushSettings", {}, demo_.token).body["enabled"], true);
  EXPECT_EQ(post("/User/PushSettings", {{"enabled", "0"}}, demo_.token).body["success"], true);
  EXPECT_EQ(get("/User/PushSettings", {}, demo_.token).body["enabled"], false);
}

TEST_F(ActionsTest, FeedbackReportsAndTheUpdateManifest) {
  EXPECT_EQ(
      post("/Feedback/Create", {{"kind", "bug"}, {"message", "It broke"}, {"platform", "windows"}}).body["success"],
      true);
  // A kind the service does not know is refused.
  EXPECT_EQ(post("/Feedback/Create", {{"kind", "rant"}, {"message", "x"}}).body["success"], false);
  EXPECT_EQ(
      post("/Reports/Create", {{"entity_type", "quib"}, {"entity_id", first_["id"]}, {"reason", "spam"}}, demo_.token)
          .body["success"],
      true);
  // A report reason the service does not know is refused.
  EXPECT_EQ(
      post("/Reports/Create", {{"entity_type", "quib"}, {"entity_id", first_["id"]}, {"reason", "meh"}}, demo_.token)
          .body["success"],
      false);

  // A client on 1.0.1 sees no update until the control call publishes 1.2.0 through the direct
  // channel.
  const httplib::Params check = {{"platform", "windows"}, {"version", "1.0.1"}, {"locale", "en"}};
  EXPECT_EQ(get("/App/Version", check).body["update_available"], false);
  control("update", {{"mode", "direct"}, {"version", "1.2.0"}});
  auto offer = get("/App/Version", check).body;
  EXPECT_EQ(offer["update_available"], true);
  EXPECT_EQ(offer["channel"], "direct");
  ASSERT_TRUE(offer["size"].is_number_integer());
  const std::string url = offer["url"];
  auto installer = client().Get(url.substr(url.find('/', 7)));
  ASSERT_TRUE(installer);
  // The downloaded body's length must equal the advertised size.
  EXPECT_EQ(static_cast<int64_t>(installer->body.size()), offer["size"].get<int64_t>());
  // A client already on 1.2.0 gets no offer.
  EXPECT_EQ(get("/App/Version", {{"platform", "windows"}, {"version", "1.2.0"}}).body["update_available"], false);
  control("update", {{"mode", "store"}});
  EXPECT_EQ(get("/App/Version", check).body["channel"], "store");
}

TEST_F(ActionsTest, DeletingTheAccountEndsItsSessions) {
  EXPECT_EQ(post("/User/DeleteAccount", Json::object(), demo_.token).body["success"], true);
  // The deleted account's token now gets HTTP 401.
  EXPECT_EQ(get("/User/Sessions", {}, demo_.token).status, 401);
  EXPECT_EQ(get("/User/Profile", {{"username", "demo"}}).body["success"], false);
  // Signing in again with the same email is treated as a new user, so the account is gone and not
  // just hidden.
  auto again = post("/User/SignIn", {{"type", "email"}, {"value", "demo@example.com"}});
  auto verified =
      post("/User/VerifyCode",
           {{"session_token", again.body["session_token"]}, {"code", "123456"}, {"recipient", "demo@example.com"}});
  EXPECT_EQ(verified.body["new_user"], true);
}

}  // namespace
}  // namespace quibs_service::testing
