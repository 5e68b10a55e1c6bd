/*
 * Tests the profile page by opening it through a small router whose other routes build text pages,
 * with server answers queued on a fake transport before each open. The ProfileBodyTest fixture
 * owns that router, records launched links, and offers helpers to settle time, tap by probe key or
 * text, and read the last request sent to an endpoint. Parameterised suites feed case tables for
 * ownership, load outcomes, follow answers, activity filters and pull-to-refresh. Each test
 * follows the same order: queue answers, then `open()`, then tap, then check shown texts, probe
 * keys and request counts. Answers must be queued before `open()`, because it settles the first
 * load.
 */
#include "profile/profile_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "kit/user_avatar.h"
#include "services/utils/text.h"
#include "services/utils/url_launcher.h"
#include "signin/sign_in_screen.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/refresh_indicator.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;

// Wraps raw member text, given without braces, into a success envelope with an object payload:
// `"id": "u1"` becomes {"success": true, "data": {"id": "u1"}}.
FakeReply profileReply(const std::string& members) {
  return FakeReply{200, R"({"success": true, "data": {)" + members + "}}"};
}
// Wraps comma-joined items into a success envelope with an array payload; an empty string gives an
// empty array, which tests use as an empty list answer.
FakeReply rows(const std::string& items) { return FakeReply{200, R"({"success": true, "data": [)" + items + "]}"}; }

// The title is "Quib " plus the id, so tests find a row by text such as "Quib q1". Because `extra`
// is pasted before the closing brace, it must start with a comma.
std::string quibJson(const std::string& id, const std::string& extra = "") {
  return R"({"id": ")" + id + R"(", "title": "Quib )" + id + R"(", "file_url": "https://cdn.test/)" + id + R"(.m4a")" +
         extra + "}";
}
// `count` activity rows of one kind, ids from `first`.
std::string activityJson(int count, const std::string& action, int first = 1) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    // The comma goes only between items, so a count of zero returns an empty string.
    if (!items.empty()) items += ",";
    // Ids are the action plus a running number: activityJson(2, "share") gives share1 and share2,
    // and first = 21 starts at like21.
    items += quibJson(action + std::to_string(first + i), R"(, "action": ")" + action + R"(")");
  }
  return items;
}

// Profile members for user u2, with two quibs (shown as the count "2") and one interest whose id 5
// is what the interest tap opens as /tag/5. The follower count 1234 is the value follow cases
// expect when the reply carries no usable count.
const std::string kBea =
    R"("id": "u2", "display_name": "Bea Lind", "description": "Field recordings", "followers": 1234,
       "following": 7, "quibs": [)" +
    quibJson("q1") + "," + quibJson("q2") + R"(], "interests": [{"id": 5, "title": "birds"}])";

// The name goes through isolateDirection, so the expected question holds the name in the same form
// the dialog is checked against.
std::string blockQuestion(std::string_view name) {
  return "Block " + isolateDirection(name) + "? You won’t see their clips or comments, and they won’t see yours.";
}

// The profile page on a routed app, with stand-ins for the pages it opens.
class ProfileBodyTest : public testing::ScreenTest {
 protected:
  // Every test gets an empty stations answer by default, so the page's stations request never goes
  // unanswered.
  ProfileBodyTest() {
    transport->answer("Stations/Index", rows(""));
    // Link launches are recorded in `opened` and report success, so a tap on the website can be
    // checked without leaving the app.
    services->openers->openUrl = [this](std::string url) {
      opened.push_back(std::move(url));
      return engine::Future<bool>::ready(true);
    };
  }

  void open(const std::string& location = "/bea", Value extra = {}) {
    // Each non-profile route renders its label plus the path, e.g. "tag /tag/5", so a navigation
    // is checked by a single text.
    const auto standIn = [](const char* what) {
      return [what](BuildContext&, const RouterState& state) -> ViewRef {
        return Text{.text = std::string(what) + " " + state.uri.path};
      };
    };
    router = openPath({GoRoute{.path = "/profile/edit", .builder = standIn("editor")},
                       GoRoute{.path = "/station/:id", .builder = standIn("station")},
                       GoRoute{.path = "/tag/:id", .builder = standIn("tag")},
                       GoRoute{.path = "/:username",
                               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                 const std::string name = state.pathParameter("username");
                                 // The body is keyed by the name taken from the path and receives
                                 // the route's extra value.
                                 return ProfileBody{.username = name, .extra = state.extra, .key = Key(name)};
                               }}},
                      location);
    // openPath takes only a location, so an extra value is delivered by a second `go` to the same
    // location before settling.
    if (!extra.isNull()) router->go(location, std::move(extra));
    settle();
  }
  // Answers, frames and animations run their course (a paging spinner
  // turns for ever, so time is moved rather than settled).
  void settle() {
    // Four rounds of draining the loop and pumping 400 ms move the clock about 1.6 s in all, so a
    // reply delayed 2 s or 3 s has not yet arrived when settle returns.
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      tester.pump(std::chrono::milliseconds(400));
    }
  }
  void tapKey(std::string_view element, std::string_view id = {}) {
    // With no id, the key is the bare element probe key; with an id, the probe key includes it, as
    // for a per-item key such as an interest or filter chip.
    tester.tap(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
    settle();
  }
  void tapText(const std::string& text) {
    tester.tap(find::text(text));
    settle();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool has(std::string_view element, std::string_view id = {}) const {
    return tester.exists(find::byKey(id.empty() ? probeKey(element) : probeKey(element, id)));
  }
  // Scans sent requests newest first and compares only the part of the URL before '?' by suffix,
  // so "User/Follow" matches its full URL but not "User/Follows". Returns empty Params when
  // nothing was sent there.
  testing::Params lastParamsTo(const std::string& path) const {
    for (auto sent = transport->sent().rbegin(); sent != transport->sent().rend(); ++sent) {
      if (sent->url.substr(0, sent->url.find('?')).ends_with(path)) return testing::paramsOf(*sent);
    }
    return {};
  }
  void scrollToEnd() {
    // A 20000-pixel upward drag reaches the end of any list here, which is what asks for the next
    // page.
    tester.drag(find::byKey(probeKey("profile.scroll")), Offset{0, -20000});
    settle();
  }

  std::shared_ptr<Router> router;
  std::vector<std::string> opened;
};

TEST_F(ProfileBodyTest, AnotherUsersProfile) {
  // The website has no scheme; the tap below expects https to be added.
  transport->answer("User/Profile", profileReply(kBea + R"(, "website": "bea.example")"));
  open("/@bea");
  // The name is sent exactly as it appears in the path, @ included.
  EXPECT_EQ(lastParamsTo("User/Profile"), (testing::Params{{"username", "@bea"}}));
  // Stations are asked for by the user id from the loaded profile, not by the name.
  EXPECT_EQ(lastParamsTo("Stations/Index"), (testing::Params{{"user_id", "u2"}}));
  // "1234" is the raw follower count and "2" the length of the quibs array in the profile.
  for (const char* text : {"@bea", "Bea Lind", "Field recordings", "1234", "followers", "2", "quibs", "7", "following",
                           "birds", "Quibs", "Activity", "Quib q1", "Quib q2"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  EXPECT_TRUE(has("profile.follow"));
  EXPECT_TRUE(has("profile.more_menu"));
  EXPECT_TRUE(has("profile.share"));
  // On another user's profile neither the edit button nor the bookmarks tab exists.
  EXPECT_FALSE(has("profile.edit"));
  EXPECT_FALSE(has("profile.tab.bookmarks"));
  tapKey("profile.website");
  EXPECT_EQ(opened, std::vector<std::string>{"https://bea.example"});
  // An empty list means no layout overflowed at the default window size.
  EXPECT_EQ(tester.layoutOverflows(), std::vector<std::string>{});
  tapKey("profile.interest", "5");
  EXPECT_TRUE(shows("tag /tag/5"));
}

// Whose profile is it: the signed-in user's only when the path's name is
// exactly theirs.
struct OwnerCase {
  // Case fields: whether to sign in first, the path to open, and whether the page must treat the
  // profile as the user's own.
  const char* name;
  bool signedIn;
  const char* location;
  bool own;
};

// Makes gtest print only the case name instead of raw struct bytes.
void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class ProfileOwnerTest : public ProfileBodyTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ProfileOwnerTest, OwnProfileOnlyForTheExactName) {
  if (GetParam().signedIn) signIn();  // as "ann"
  transport->answer("User/Profile", profileReply(R"("id": "u1", "quibs": [)" + quibJson("q1") + "]"));
  open(GetParam().location);
  // Edit and bookmarks appear exactly when own, and follow and the more menu exactly when not, so
  // the four checks split cleanly on `own`.
  EXPECT_EQ(has("profile.edit"), GetParam().own);
  EXPECT_EQ(has("profile.tab.bookmarks"), GetParam().own);
  EXPECT_EQ(has("profile.follow"), !GetParam().own);
  EXPECT_EQ(has("profile.more_menu"), !GetParam().own);
  if (GetParam().own) {
    tapKey("profile.edit");
    EXPECT_TRUE(shows("editor /profile/edit"));
  }
}

// Only "/ann" while signed in counts as own; a leading @ or a longer name that starts the same way
// does not, and signed out nothing is own.
INSTANTIATE_TEST_SUITE_P(Names, ProfileOwnerTest,
                         ::testing::Values(OwnerCase{"own", true, "/ann", true},
                                           OwnerCase{"with_an_at_sign", true, "/@ann", false},
                                           OwnerCase{"another_name", true, "/anna", false},
                                           OwnerCase{"signed_out", false, "/ann", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Given this answer to the profile's load, the user sees this.
struct LoadCase {
  const char* name;
  // Either a server reply or a transport error; `state` is the probe key of the view the page must
  // show.
  testing::FakeAnswer answer;
  const char* state;
  std::vector<std::string> texts;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class ProfileLoadTest : public ProfileBodyTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ProfileLoadTest, ShowsTheState) {
  transport->answer("User/Profile", GetParam().answer);
  open();
  EXPECT_TRUE(has(GetParam().state));
  for (const std::string& text : GetParam().texts) EXPECT_TRUE(shows(text)) << text;
}

// A refusal, a reply without data and an HTTP 500 all lead to the empty state; only a socket error
// leads to the failed state with a Retry button.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProfileLoadTest,
    ::testing::Values(
        LoadCase{"refused", FakeReply{200, R"({"success": false})"}, "profile.empty", {"Profile not found", "Go back"}},
        LoadCase{"no_data", FakeReply{200, R"({"success": true})"}, "profile.empty", {"Profile not found"}},
        LoadCase{"service_error", FakeReply{500, R"({"success": false})"}, "profile.empty", {"Profile not found"}},
        LoadCase{"connection_refused",
                 engine::Error("refused", engine::Error::Kind::socket),
                 "profile.failed",
                 {"Couldn’t load", "An error occurred. Please try again later.", "Retry"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileBodyTest, RetryAfterAFailedLoadShowsTheProfile) {
  // The first queued answer fails the initial load, and the second one serves the retry.
  transport->answer("User/Profile", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("User/Profile", profileReply(kBea));
  open();
  tapText("Retry");
  EXPECT_TRUE(shows("Bea Lind"));
}

TEST_F(ProfileBodyTest, ANewRefreshExtraReloadsOnceAndAFailedReloadKeepsThePage) {
  transport->answer("User/Profile", profileReply(kBea));
  transport->answer("User/Profile", profileReply(R"("id": "u2", "display_name": "Bea Renamed")"));
  transport->answer("User/Profile", engine::Error("refused", engine::Error::Kind::socket));
  open("/bea");
  // The same Value is reused below to show that repeating it does not reload.
  const Value extra = Value::map({{"refresh", true}});
  router->go("/bea", extra);
  settle();
  // Two loads: the first open and one reload for the new extra.
  EXPECT_EQ(transport->countSentTo("User/Profile"), 2u);
  EXPECT_TRUE(shows("Bea Renamed"));
  router->go("/bea", extra);  // the same map again
  settle();
  // A map with refresh false does not reload either, so the count stays at 2.
  router->go("/bea", Value::map({{"refresh", false}}));
  settle();
  EXPECT_EQ(transport->countSentTo("User/Profile"), 2u);
  // A freshly built map with refresh true reloads even though its content equals the earlier one.
  // The third answer is a socket error, yet the page keeps the renamed profile.
  router->go("/bea", Value::map({{"refresh", true}}));
  settle();
  EXPECT_EQ(transport->countSentTo("User/Profile"), 3u);
  EXPECT_TRUE(shows("Bea Renamed"));
}

TEST_F(ProfileBodyTest, TheDescriptionTakesTwoLinesBelow600AndFourFrom600) {
  transport->answer("User/Profile", profileReply(kBea));
  // 600 is the width breakpoint: 599 gets two description lines and 600 gets four.
  for (const auto& [width, lines] : {std::pair{599.0, 2}, std::pair{600.0, 4}}) {
    tester.setWindowSize({width, 900});
    open();
    EXPECT_EQ(tester.findOne(find::byKey(probeKey("profile.description"))).view()->as<Text>()->maxLines, lines)
        << width;
  }
}

TEST_F(ProfileBodyTest, ThePlaceholderAvatarsIconIsTwiceTheRadius) {
  transport->answer("User/Profile", profileReply(kBea));
  // The avatar radius is 28 below 600 and 40 from 600, so the placeholder icon must measure 56 and
  // 80.
  for (const auto& [width, radius] : {std::pair{599.0, 28.0}, std::pair{600.0, 40.0}}) {
    tester.setWindowSize({width, 900});
    open();
    EXPECT_EQ(tester.viewOf<UserAvatar>(find::byKey(probeKey("profile.avatar"))).radius, radius) << width;
    const Finder glyph = find::descendant(find::byKey(probeKey("profile.avatar")), find::byType<Icon>());
    EXPECT_EQ(tester.viewOf<Icon>(glyph).size, 2 * radius) << width;
  }
}

TEST_F(ProfileBodyTest, WebsiteAddresses) {
  // Each round opens a distinct path, /bea1 to /bea3, with its own profile answer.
  int page = 0;
  for (const auto& [site, address] :
       {std::pair{"bea.example/x", "https://bea.example/x"}, std::pair{"http://bea.example", "http://bea.example"},
        std::pair{"https://bea.example", "https://bea.example"}}) {
    transport->answerOnly("User/Profile", profileReply(R"("id": "u2", "website": ")" + std::string(site) + "\""));
    opened.clear();
    open("/bea" + std::to_string(++page));
    tapKey("profile.website");
    EXPECT_EQ(opened, std::vector<std::string>{address}) << site;
  }
}

TEST_F(ProfileBodyTest, AProfileWithoutIdOffersNoActionOnIt) {
  signIn();
  // Without an id, the page shows the data but must send no request that needs the user.
  transport->answer("User/Profile", profileReply(R"("display_name": "Ghost", "followers": 3)"));
  open();
  EXPECT_TRUE(shows("Ghost"));
  EXPECT_FALSE(has("profile.more_menu"));
  EXPECT_FALSE(has("profile.website"));
  // Follow, followers and the activity tab are tapped, and none may reach the server.
  tapKey("profile.follow");
  tapKey("profile.followers");
  tapKey("profile.tab.activity");
  EXPECT_EQ(transport->countSentTo("User/Follow"), 0u);
  EXPECT_EQ(transport->countSentTo("User/Follows"), 0u);
  EXPECT_EQ(transport->countSentTo("User/Activity"), 0u);
  EXPECT_EQ(transport->countSentTo("Stations/Index"), 0u);
}

TEST_F(ProfileBodyTest, FollowingSignedOutAsksToSignIn) {
  transport->answer("User/Profile", profileReply(kBea));
  open();
  // Signed out, the tap opens the sign-in screen and sends no follow.
  tapKey("profile.follow");
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_EQ(transport->countSentTo("User/Follow"), 0u);
}

// Given this answer to a follow, the button and the follower count read so.
struct FollowCase {
  const char* name;
  // The follow reply or error; `following` says whether the unfollow button must show, and
  // `followers` is the count text expected afterward.
  testing::FakeAnswer answer;
  bool following;
  const char* followers;
};

void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }

class ProfileFollowTest : public ProfileBodyTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ProfileFollowTest, TheAnswerIsWrittenIntoTheProfile) {
  signIn();
  transport->answer("User/Profile", profileReply(kBea));
  transport->answer("User/Follow", GetParam().answer);
  open();
  tapKey("profile.follow");
  EXPECT_EQ(lastParamsTo("User/Follow"), (testing::Params{{"user_id", "u2"}}));
  EXPECT_EQ(has("profile.unfollow"), GetParam().following);
  EXPECT_TRUE(shows(GetParam().followers));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ProfileFollowTest,
    ::testing::Values(
        FollowCase{"followed", FakeReply{200, R"({"success": true, "following": true, "followers_count": 1235})"}, true,
                   "1235"},
        FollowCase{"count_as_text", FakeReply{200, R"({"success": true, "following": true, "followers_count": "9"})"},
                   true, "9"},
        FollowCase{"no_count", FakeReply{200, R"({"success": true, "following": true})"}, true, "1234"},
        FollowCase{"count_not_a_number",
                   FakeReply{200, R"({"success": true, "following": true, "followers_count": "many"})"}, true, "1234"},
        FollowCase{"refused", FakeReply{200, R"({"success": false})"}, false, "1234"},
        FollowCase{"connection_refused", engine::Error("refused", engine::Error::Kind::socket), false, "1234"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileBodyTest, TwoQuickFollowTapsSendOneRequest) {
  signIn();
  transport->answer("User/Profile", profileReply(kBea));
  // NoAnswer keeps the first follow pending, so the two taps without settling and the third after
  // settling all hit an in-flight request; exactly one must be sent.
  transport->answer("User/Follow", testing::NoAnswer{});
  open();
  tester.tap(find::byKey(probeKey("profile.follow")));
  tester.tap(find::byKey(probeKey("profile.follow")));
  settle();
  tester.tap(find::byKey(probeKey("profile.follow")));
  settle();
  EXPECT_EQ(transport->countSentTo("User/Follow"), 1u);
}

TEST_F(ProfileBodyTest, BlockingIsConfirmedAndUndoesTheFollowUnblockingIsNot) {
  signIn();
  // The display name is only spaces, so the page treats it as absent. The profile already follows,
  // so unfollow shows first.
  transport->answer("User/Profile", profileReply(R"("id": "u2", "display_name": "  ", "is_following": true)"));
  transport->answer("User/Block", FakeReply{200, R"({"success": true, "blocked": true})"});
  transport->answer("User/Block", FakeReply{200, R"({"success": true, "blocked": false})"});
  open("/bea");
  EXPECT_TRUE(has("profile.unfollow"));
  tapKey("profile.more_menu");
  tapText("Block");
  // No display name: the user name stands for it.
  EXPECT_TRUE(shows(blockQuestion("@bea")));
  // Cancelling the confirmation sends nothing.
  tapText("Cancel");
  EXPECT_EQ(transport->countSentTo("User/Block"), 0u);

  tapKey("profile.more_menu");
  tapText("Block");
  tester.tap(find::text("Block"));  // the dialog's confirmation
  // Only the answer and one frame run, not a full settle, so the short-lived notice is still on
  // screen when checked.
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(lastParamsTo("User/Block"), (testing::Params{{"user_id", "u2"}}));
  EXPECT_TRUE(shows("Account blocked"));
  // A successful block also drops the follow, so the follow button is back.
  EXPECT_TRUE(has("profile.follow"));
  // Five seconds are pumped before the menu is used again, so the notice has time to pass.
  tester.pump(std::chrono::seconds(5));
  settle();

  tapKey("profile.more_menu");
  // Unblocking needs no confirmation; the tap alone sends the second block request.
  tapText("Unblock");
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("User/Block"), 2u);
  EXPECT_TRUE(shows("Account unblocked"));
  EXPECT_TRUE(has("profile.follow"));  // unblocking does not follow again
}

TEST_F(ProfileBodyTest, AFailedBlockIsTold) {
  signIn();
  transport->answer("User/Profile", profileReply(kBea));
  transport->answer("User/Block", FakeReply{200, R"({"success": false})"});
  open();
  tapKey("profile.more_menu");
  tapText("Block");
  EXPECT_TRUE(shows(blockQuestion("Bea Lind")));
  tester.tap(find::text("Block"));
  loop.runUntilIdle();
  tester.pump();
  // A failed block shows the generic error instead of a success notice.
  EXPECT_TRUE(shows("An error occurred. Please try again later."));
  tester.pump(std::chrono::seconds(5));
  settle();
  tapKey("profile.more_menu");
  EXPECT_TRUE(shows("Block"));  // still not blocked
}

TEST_F(ProfileBodyTest, TheCountsOpenTheFollowLists) {
  transport->answer("User/Profile", profileReply(kBea));
  transport->answer("User/Follows", rows(R"({"id": "u9", "username": "cleo"})"));
  open();
  tapKey("profile.followers");
  EXPECT_TRUE(shows("Followers"));
  EXPECT_TRUE(shows("@cleo"));
  // Follow lists page with offset 0 and limit 30, and say which list is wanted through `type`.
  EXPECT_EQ(lastParamsTo("User/Follows"),
            (testing::Params{{"user_id", "u2"}, {"type", "followers"}, {"offset", "0"}, {"limit", "30"}}));
}

TEST_F(ProfileBodyTest, AUserWithStationsChoosesThemFromTheFirstTab) {
  transport->answer("User/Profile", profileReply(kBea));
  transport->answerOnly(
      "Stations/Index",
      rows(R"({"id": "s1", "name": "Dawn", "short_url": "dawn", "subscribers_count": "3", "quibs_count": 1},
              {"id": "s2", "name": "Dusk", "subscribers_count": "lots"})"));
  open();
  ASSERT_TRUE(has("profile.tab.first"));
  tapKey("profile.tab.activity");
  // A tap on the first tab while another tab is selected only switches back, so the stations menu
  // is not open yet.
  tapKey("profile.tab.first");  // another tab was selected: only selects
  EXPECT_FALSE(shows("Stations"));
  EXPECT_TRUE(shows("Quib q1"));
  // A tap on the already-selected first tab opens its menu.
  tapKey("profile.tab.first");  // now the menu
  tapText("Stations");
  EXPECT_TRUE(shows("Dawn"));
  // The string "3" is read as a number, and a count of 1 takes the singular; an unreadable or
  // missing count reads "no".
  EXPECT_TRUE(shows("3 subscribers · 1 quib"));
  EXPECT_TRUE(shows("no subscribers · no quibs"));
  // A station without a short URL is opened by its id.
  tapKey("profile.station", "s2");
  EXPECT_TRUE(shows("station /station/s2"));
}

// Which activity filters another user's visibility offers.
struct FilterCase {
  const char* name;
  // `own` signs in and opens "/ann"; `visibility` is raw JSON text placed after
  // activity_visibility; `chips` is the filter keys expected, in display order.
  bool own;
  const char* visibility;
  std::vector<std::string> chips;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class ProfileFilterTest : public ProfileBodyTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ProfileFilterTest, OffersTheChips) {
  if (GetParam().own) signIn();
  transport->answer("User/Profile",
                    profileReply(R"("id": "u2", "activity_visibility": )" + std::string(GetParam().visibility)));
  transport->answer("User/Activity", rows(""));
  open(GetParam().own ? "/ann" : "/bea");
  tapKey("profile.tab.activity");
  std::vector<std::string> shown;
  // Every known chip is probed, so `shown` keeps the display order and can be compared whole.
  for (const char* chip : {"all", "like", "comment", "share", "station"}) {
    if (has("profile.filter", chip)) shown.push_back(chip);
  }
  EXPECT_EQ(shown, GetParam().chips);
}

INSTANTIATE_TEST_SUITE_P(Visibility, ProfileFilterTest,
                         ::testing::Values(FilterCase{"likes_only_shows_no_row", false, R"({"likes": true})", {}},
                                           FilterCase{"likes_and_comments",
                                                      false,
                                                      R"({"likes": true, "comments": true, "shares": 1})",
                                                      {"all", "like", "comment"}},
                                           FilterCase{"not_a_map", false, "true", {}},
                                           FilterCase{"own_shows_all",
                                                      true,
                                                      R"({"likes": false})",
                                                      {"all", "like", "comment", "share", "station"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileBodyTest, ActivityPagesUntilAShortPage) {
  transport->answer("User/Profile", profileReply(R"("id": "u2", "display_name": "Bea")"));
  // Activity pages are 20 rows: a full first page of 20 asks for more, and the second page of 19
  // is short, so paging stops there.
  transport->answer("User/Activity", rows(activityJson(20, "like")));
  transport->answer("User/Activity", rows(activityJson(19, "like", 21)));
  tester.setWindowSize(testing::kWideWindow);
  open();
  tapKey("profile.tab.activity");
  EXPECT_EQ(lastParamsTo("User/Activity"), (testing::Params{{"user_id", "u2"}, {"offset", "0"}, {"limit", "20"}}));
  // The activity line uses the profile's display name.
  EXPECT_TRUE(shows("Bea liked"));
  scrollToEnd();
  EXPECT_EQ(lastParamsTo("User/Activity"), (testing::Params{{"user_id", "u2"}, {"offset", "20"}, {"limit", "20"}}));
  scrollToEnd();
  // A second scroll to the end sends nothing more after the short page.
  EXPECT_EQ(transport->countSentTo("User/Activity"), 2u);
  EXPECT_FALSE(has("profile.more"));
  // 39 rows in all, indexed from 0, so the last key is "38" and no loading row remains.
  EXPECT_TRUE(has("profile.activity", "38"));
}

TEST_F(ProfileBodyTest, AnAnswerForAnEarlierFilterIsDropped) {
  signIn();
  transport->answer("User/Profile", profileReply(R"("id": "u1")"));
  transport->answer("User/Activity", rows(activityJson(2, "share")));
  // Three filter loads in order: "all" gets shares, "like" gets a reply 2 s late, and "comment"
  // gets one row at once.
  transport->answer("User/Activity", testing::LateReply{std::chrono::seconds(2), rows(activityJson(3, "like"))});
  transport->answer("User/Activity", rows(activityJson(1, "comment")));
  open("/ann");
  tapKey("profile.tab.activity");
  tester.tap(find::byKey(probeKey("profile.filter", "like")));
  // One frame sends the like request without waiting for its late reply.
  tester.pump();
  tapKey("profile.filter", "comment");
  EXPECT_EQ(lastParamsTo("User/Activity"),
            (testing::Params{{"user_id", "u1"}, {"offset", "0"}, {"limit", "20"}, {"filter", "comment"}}));
  // Three seconds let the late like reply arrive after the comment filter is chosen; the page must
  // ignore it.
  tester.pump(std::chrono::seconds(3));
  settle();
  // Only the comment row; without a display name, the path's name acts.
  EXPECT_TRUE(shows("ann commented"));
  EXPECT_FALSE(shows("ann liked"));
  // Only one comment row, so no row exists at index 1.
  EXPECT_FALSE(has("profile.activity", "1"));
}

TEST_F(ProfileBodyTest, ActivityRowsOfEachKind) {
  transport->answer("User/Profile", profileReply(R"("id": "u2")"));
  transport->answer(
      "User/Activity",
      rows(
          R"({"action": "station", "station": {"id": "s7", "name": "Night", "short_url": "night", "subscribers_count": 1}},
              {"action": "station", "station": {"id": "s8", "name": "Day"}},
              {"id": "c1", "title": "Said", "action": "comment", "comment_preview": "Lovely"},
              {"id": "c2", "title": "Quiet", "action": "comment", "comment_preview": ""},
              {"id": "x1", "title": "Other", "action": "mystery"})"));
  open("/@bea");
  tapKey("profile.tab.activity");
  // The path here is "/@bea" and the profile has no display name, so the path's name, with its @,
  // is the actor.
  EXPECT_TRUE(shows("@bea subscribed to a station"));
  EXPECT_TRUE(shows("1 subscriber"));
  EXPECT_TRUE(shows("@bea commented"));
  EXPECT_TRUE(shows("Lovely"));
  // Preview keys use the row index: the third row (index 2) has a preview, while the fourth has an
  // empty one and so no preview box.
  EXPECT_TRUE(has("profile.activity.preview", "2"));
  EXPECT_FALSE(has("profile.activity.preview", "3"));  // an empty preview shows no box
  EXPECT_TRUE(shows("@bea"));                          // any other action: the name alone
  // A station with a short URL is opened by it, not by its id.
  tapKey("profile.station", "night");
  EXPECT_TRUE(shows("station /station/night"));
  // Back to the profile before the second station row is tapped.
  router->pop();
  settle();
  tapKey("profile.station", "s8");
  EXPECT_TRUE(shows("station /station/s8"));
}

TEST_F(ProfileBodyTest, BookmarksOnOnesOwnProfile) {
  signIn();
  transport->answer("User/Profile", profileReply(R"("id": "u1")"));
  transport->answer("User/Bookmarks", rows(quibJson("b1")));
  transport->answer("User/Bookmarks", rows(""));
  open("/ann");
  tapKey("profile.tab.bookmarks");
  // Bookmarks are the signed-in user's own, so no user_id is sent, only paging.
  EXPECT_EQ(lastParamsTo("User/Bookmarks"), (testing::Params{{"offset", "0"}, {"limit", "20"}}));
  EXPECT_TRUE(shows("Quib b1"));
  // One row is less than a page of 20, so no loading row follows.
  EXPECT_FALSE(has("profile.more"));
  // A pull empties the list and asks again.
  tester.drag(find::byKey(probeKey("profile.scroll")), Offset{0, 320});
  settle();
  EXPECT_EQ(transport->countSentTo("User/Bookmarks"), 2u);
  EXPECT_TRUE(shows("No bookmarks yet"));
}

// A pull on a list tab ends once the list's first page is back.
struct PullCase {
  const char* name;
  // `location` must open a profile that has `tab`: bookmarks only exist on the user's own "/ann".
  const char* location;
  const char* tab;
  const char* list;
};
void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class ProfilePullTest : public ProfileBodyTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(ProfilePullTest, EndsAfterTheFirstPageArrives) {
  const PullCase& c = GetParam();
  signIn();
  transport->answer("User/Profile", profileReply(R"("id": "u2")"));
  transport->answer(c.list, rows(quibJson("b1")));
  // The pull's reload answers 3 s late, longer than one settle, so the refresh is still running
  // when first checked.
  transport->answer(c.list, testing::LateReply{std::chrono::seconds(3), rows(quibJson("b2"))});
  open(c.location);
  tapKey(c.tab);
  tester.drag(find::byKey(probeKey("profile.scroll")), Offset{0, 320});
  settle();
  const auto refreshing = [&] {
    return tester.stateOf<RefreshIndicatorState>(find::byType<RefreshIndicator>()).isRefreshing();
  };
  // An assertion, because the refresh checks below mean nothing unless the pull sent the second
  // request.
  ASSERT_EQ(transport->countSentTo(c.list), 2u);
  EXPECT_TRUE(refreshing()) << "the first page is still on its way";
  // Three seconds deliver the late first page, which must end the refresh and show its row.
  tester.pump(std::chrono::seconds(3));
  settle();
  EXPECT_FALSE(refreshing());
  EXPECT_TRUE(shows("Quib b2"));
}

INSTANTIATE_TEST_SUITE_P(Tabs, ProfilePullTest,
                         ::testing::Values(PullCase{"activity", "/bea", "profile.tab.activity", "User/Activity"},
                                           PullCase{"bookmarks", "/ann", "profile.tab.bookmarks", "User/Bookmarks"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
