/*
 * Checks the app's router from the outside: each test opens an address in a shell test, then
 * asserts the location the router settles on, which route's page shows, and whether that page sits
 * inside the shell's BaseContainer. Table-driven suites cover route matching, the sign-in guards
 * with their redirects, and station player inputs taken from the extra object before the address's
 * query. Other tests pin what each route hands its screen, such as the search query, a tag's
 * title, a copy of the station being edited, or only the maps of a transcript list.
 * stationPlayerInputs and createModeOf are also checked directly on RouterState values.
 */
#include "root/router.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "create/transcript_editor_screen.h"
#include "engine/value/json.h"
#include "feed/feed_body.h"
#include "feed/station_feed_screen.h"
#include "feed/tag_feed_screen.h"
#include "kit/navigation.h"
#include "profile/profile_body.h"
#include "root/base_container.h"
#include "root/quib_page.h"
#include "search/search_body.h"
#include "services/audio/audio_service.h"
#include "settings/settings_body.h"
#include "signin/sign_in_screen.h"
#include "stations/station_edit_screen.h"
#include "support/shell_test.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/focus/keys.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class RouterTest : public testing::ShellTest {
 protected:
  // True while the guard's spinner is in the tree; the guard tests read it on the first frame
  // after a guarded go() to tell a redirect from a shown page.
  bool spinning() const { return has(probeKey("router.guard_spinner")); }
  // Pages the router shows inside the shell sit under a BaseContainer, so a page built outside it
  // fails this.
  bool inShell() const { return tester.exists(find::byType<BaseContainer>()); }
  // Text of the router's own error page, which the app's missing page must never give way to.
  bool errorPage() const { return shows("Page not found"); }
  // The app's missing page is told apart by this probe key, not by the error page's text above.
  bool missingPage() const { return has(probeKey("missing_page")); }
};

// Turns a location into a gtest parameter name, which may hold only letters, digits and
// underscores: "/search?q=cats" becomes "_search_q_cats". The cast to unsigned char keeps isalnum
// defined for bytes above 127.
std::string nameOf(std::string text) {
  for (auto& c : text) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return text;
}

// A bare TEST with no shell: each makeAppRouter call yields a distinct router whose first location
// is /feed on the root navigator.
TEST(AppRouter, StartsAtTheFeedOnTheRootNavigator) {
  const std::shared_ptr<Router> router = makeAppRouter();
  EXPECT_EQ(router->location().toString(), "/feed");
  EXPECT_TRUE(router->navigatorKey() == rootNavigatorKey());
  EXPECT_NE(makeAppRouter().get(), router.get()) << "each root makes its own";
}

// "/" matches no page of its own; it redirects, so the location itself becomes /feed.
TEST_F(RouterTest, TheRootLeadsToTheFeed) {
  open("/");
  EXPECT_EQ(location(), "/feed");
  EXPECT_TRUE(showsPage("/feed"));
  EXPECT_TRUE(inShell());
}

// A location and the route that shows it: fixed words win over "/:username".
struct MatchCase {
  std::string location;
  // A route pattern as showsPage() knows it, not an address.
  std::string route;
};

// Gives gtest a readable value for each case in failure messages instead of the struct's bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.location; }

class RouterMatchTest : public RouterTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(RouterMatchTest, OpensItsRouteInsideTheShell) {
  // Signed in first so the guarded routes in the table (/profile/edit, /create, /notifications,
  // /stations/new) show their page instead of redirecting.
  signIn();
  open(GetParam().location);
  EXPECT_TRUE(showsPage(GetParam().route)) << location();
  EXPECT_TRUE(inShell());
}

// "/feedback" starts with "/feed" yet falls to "/:username", so matching is by whole segment;
// "/search?q=cats" shows the query takes no part in matching.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterMatchTest,
    ::testing::Values(MatchCase{"/feed", "/feed"}, MatchCase{"/listen/a1b2", "/listen/:shortUrl"},
                      MatchCase{"/search", "/search"}, MatchCase{"/search?q=cats", "/search"},
                      MatchCase{"/stations", "/stations"}, MatchCase{"/station/7", "/station/:id"},
                      MatchCase{"/tag/5?title=jazz", "/tag/:id"}, MatchCase{"/station/7/play", "/station/:id/play"},
                      MatchCase{"/signin", "/signin"}, MatchCase{"/profile/edit", "/profile/edit"},
                      MatchCase{"/create", "/create"}, MatchCase{"/create/transcript", "/create/transcript"},
                      MatchCase{"/notifications", "/notifications"}, MatchCase{"/settings", "/settings"},
                      MatchCase{"/stations/new", "/stations/new"}, MatchCase{"/bea", "/:username"},
                      MatchCase{"/feedback", "/:username"}),
    [](const auto& info) { return nameOf(info.param.location); });

// An address with no screen, one that matches no page or a page whose
// screen is not in the app yet, shows the missing page inside the shell, in
// the app's words: never the router's error page, never a page of its own.
TEST_F(RouterTest, AnAddressWithoutAScreenShowsTheMissingPageInsideTheShell) {
  signIn();
  // Three kinds of miss: no route at all, one segment past /station/:id/play, and one past
  // /create/transcript; each keeps its own address rather than redirecting.
  for (const char* path : {"/no/such/page", "/station/7/play/more", "/create/transcript/x"}) {
    open(path, {});
    EXPECT_TRUE(missingPage()) << path;
    EXPECT_TRUE(shows("Nothing found")) << path;
    EXPECT_FALSE(errorPage()) << path;
    EXPECT_TRUE(inShell()) << path;
    EXPECT_EQ(location(), path);
  }
}

TEST_F(RouterTest, TheMissingPageLeadsBackAndTheTabsStillWork) {
  RouteStandIns pages = testing::plainPages();
  pages.erase("/*");
  tester.setWindowSize(testing::kWideWindow);  // the side bar's tab rows
  open("/feed", pages);
  // Opened from the feed page's own context, the missing page lands on top of /feed, leaving a
  // page below to go back to.
  goContent(tester.findOne(find::byKey(probeKey("page", "/feed"))), "/no/such/page");
  settle();
  ASSERT_TRUE(missingPage());
  tester.tap(find::text("Go back"));
  settle();
  EXPECT_EQ(location(), "/feed") << "the page below";

  // go() replaces the stack rather than pushing, so nothing lies below and Go back falls to the
  // home feed.
  go("/no/such/place");
  tester.tap(find::text("Go back"));
  settle();
  EXPECT_EQ(location(), "/feed") << "nothing below: the home feed";

  go("/no/such/page");
  // The tab row keyed "2" leads to /stations, which shows the shell's tabs still answer while the
  // missing page is up.
  tester.tap(find::byKey(probeKey("shell.tab", "2")));
  settle();
  EXPECT_EQ(location(), "/stations");
}

// Escape, Alt+Left and the Back key (a mouse's back button) do what the
// page's way back does, and nothing on a tab's own page.
TEST_F(RouterTest, TheBackKeysLeadBackFromTheMissingPageAndFromAPageOnTop) {
  // A key code with its modifiers; the Back key needs none, so 0 stands there.
  struct BackKey {
    std::uint32_t key;
    int modifiers;
  };
  const BackKey keys[] = {{Keys::escape, Modifiers::none}, {Keys::arrowLeft, Modifiers::alt}, {Keys::back, 0}};
  RouteStandIns pages = testing::plainPages();
  pages.erase("/*");
  open("/search", pages);
  // Each key runs the same rounds: off the missing page to /feed, then off a station page pushed
  // over the /stations tab back to it, then once more with no effect.
  for (const BackKey& k : keys) {
    go("/no/such/page");
    ASSERT_TRUE(missingPage());
    tester.sendKey(k.key, k.modifiers);
    settle();
    EXPECT_EQ(location(), "/feed") << std::hex << k.key;

    go("/stations");
    // Only the pushed page matters, not the result it would return, so the push is left unawaited.
    engine::unawaited(openContent(tester.findOne(find::byKey(probeKey("page", "/stations"))), "/station/7"));
    settle();
    ASSERT_EQ(location(), "/station/7");
    tester.sendKey(k.key, k.modifiers);
    settle();
    EXPECT_EQ(location(), "/stations") << std::hex << k.key;
    // A second press on the tab's own page must leave the location where it is.
    tester.sendKey(k.key, k.modifiers);
    settle();
    EXPECT_EQ(location(), "/stations") << "a tab's own page has no way back";
  }
}

TEST_F(RouterTest, AShortLinkOpensTheSingleQuibPage) {
  open("/listen/a1b2", {});
  ASSERT_TRUE(tester.exists(find::byType<QuibPageBody>()));
  // The ":shortUrl" segment reaches QuibPageBody as written.
  EXPECT_EQ(tester.viewOf<QuibPageBody>(find::byType<QuibPageBody>()).shortUrl, "a1b2");
  EXPECT_TRUE(inShell());
}

TEST_F(RouterTest, TheSearchPageSearchesTheAddresssQuery) {
  open("/search?q=cats", {});
  ASSERT_TRUE(tester.exists(find::byType<SearchBody>()));
  EXPECT_EQ(tester.viewOf<SearchBody>(find::byType<SearchBody>()).query, "cats");
  EXPECT_TRUE(inShell());
  // Without q the body's query is the empty string.
  open("/search", {});
  EXPECT_EQ(tester.viewOf<SearchBody>(find::byType<SearchBody>()).query, "");
}

TEST_F(RouterTest, TheFeedIsTheHomeFeedOnTheSharedPlayer) {
  open("/feed", {});
  ASSERT_TRUE(tester.exists(find::byType<FeedBody>()));
  // Compared by address: the feed must play on the audio service's one player, not a player of its
  // own.
  EXPECT_EQ(tester.viewOf<FeedBody>(find::byType<FeedBody>()).player, &services->audio->player());
}

TEST_F(RouterTest, ATagPageIsTheTagsFeedWithItsTitle) {
  open("/tag/5?title=jazz", {});
  ASSERT_TRUE(tester.exists(find::byType<TagFeedScreen>()));
  const auto& screen = tester.viewOf<TagFeedScreen>(find::byType<TagFeedScreen>());
  // ":id" stays the text "5", and the title comes from the query, not the path.
  EXPECT_EQ(screen.id, "5");
  EXPECT_EQ(screen.title, "jazz");
}

TEST_F(RouterTest, AStationsPlayerPageTakesItsInputsFromTheAddress) {
  open("/station/7/play?i=2", {});
  ASSERT_TRUE(tester.exists(find::byType<StationFeedScreen>()));
  const auto& screen = tester.viewOf<StationFeedScreen>(find::byType<StationFeedScreen>());
  EXPECT_EQ(screen.id, "7");
  // The query's i becomes the int 2, and with no extra object there is no quibs list.
  EXPECT_EQ(screen.initialIndex, 2);
  EXPECT_FALSE(screen.quibs);
}

TEST_F(RouterTest, TheSettingsPageIsOpenSignedInOrOut) {
  open("/settings", {});
  // Settings is not guarded, so it shows both before and after signIn().
  EXPECT_TRUE(tester.exists(find::byType<SettingsBody>()));
  EXPECT_TRUE(inShell());
  signIn();
  open("/settings", {});
  EXPECT_TRUE(tester.exists(find::byType<SettingsBody>()));
}

TEST_F(RouterTest, TheSignInPageIsTheSignInScreen) {
  open("/signin", {});
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_TRUE(inShell());
}

// Signing in on the sign-in page (registering, say) leaves nothing to sign
// in to: the page gives way to the user's own profile.
TEST_F(RouterTest, TheSignInPageOfASignedInUserGivesWayToTheirProfile) {
  open("/signin", {});
  ASSERT_TRUE(tester.exists(find::byType<SignInScreen>()));
  // Signing in while the page shows must move the router off it without another open(); signIn()
  // here makes the user named "ann", as the expected location shows.
  signIn();
  settle();
  EXPECT_EQ(location(), "/ann");
  EXPECT_FALSE(tester.exists(find::byType<SignInScreen>()));

  // Reaching /signin while already signed in redirects the same way.
  open("/signin", {});
  EXPECT_EQ(location(), "/ann") << "reached while signed in";
}

// --- "/profile" -------------------------------------------------------------------

TEST_F(RouterTest, TheProfileOfASignedOutUserIsTheSignInPage) {
  open("/profile");
  // Signed out, /profile becomes /signin rather than showing a page.
  EXPECT_EQ(location(), "/signin");
  EXPECT_TRUE(showsPage("/signin"));
}

TEST_F(RouterTest, TheProfileOfASignedInUserIsTheirOwn) {
  signIn();
  open("/profile");
  // "/profile" resolves to the user's name, and "/ann" then matches "/:username".
  EXPECT_EQ(location(), "/ann");
  EXPECT_TRUE(showsPage("/:username"));
}

TEST_F(RouterTest, AProfilePageIsThePathsUsersProfileWithTheExtraAsItCame) {
  open("/@bea", {});
  ASSERT_TRUE(tester.exists(find::byType<ProfileBody>()));
  // The "@" is kept: username is the path segment exactly as written.
  EXPECT_EQ(tester.viewOf<ProfileBody>(find::byType<ProfileBody>()).username, "@bea");
  const Value extra = Value::map({{"refresh", true}});
  // The extra must reach the body equal to the map given to go().
  go("/@bea", extra);
  EXPECT_TRUE(tester.viewOf<ProfileBody>(find::byType<ProfileBody>()).extra == extra);
}

// A new user name (the profile editor saved it) is the shell's and the
// "/profile" address's at once, without a restart.
TEST_F(RouterTest, ARenameTakesEffectAtOnce) {
  signIn();
  open("/ann");
  // The shell's selected tab: 3 while on one's own profile, -1 once the page is no longer one's
  // own.
  const auto tab = [this] { return tester.viewOf<BaseContainer>(find::byType<BaseContainer>()).currentIndex; };
  EXPECT_EQ(tab(), 3);
  auto renamed = services->auth->rename("anna");
  // The rename is held unawaited; runUntilIdle lets it complete before the frame settles.
  loop.runUntilIdle();
  settle();
  EXPECT_EQ(tab(), -1) << "the old name's page is no longer one's own";
  open("/profile");
  EXPECT_EQ(location(), "/anna");
  EXPECT_EQ(tab(), 3);
}

TEST_F(RouterTest, TheProfileOfAUserWithoutANameLeadsToTheFeed) {
  // Logs in with a userId but no name, so /profile has no name to resolve and falls back to /feed.
  auto done = services->auth->login("access-1", "refresh-1", 86400, 3600, {.userId = "u1"});
  loop.runUntilIdle();
  open("/profile");
  EXPECT_EQ(location(), "/feed");
}

// --- the guards ---------------------------------------------------------------------

// A guarded page, who reaches it with what, and where they end up.
struct GuardCase {
  // Also the test's gtest name through the lambda below, so it must stay letters, digits and
  // underscores.
  const char* name;
  std::string path;
  bool signedIn;
  // Whether go() carries an extra map; the two edit pages show only with one.
  bool withMap;
  // None: the page is shown.
  std::optional<std::string> sentTo;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class RouterGuardTest : public RouterTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(RouterGuardTest, ShowsThePageOrASpinnerThenSendsTheUserAway) {
  const GuardCase& c = GetParam();
  if (c.signedIn) signIn();
  // Starts from the unguarded /settings so the guarded go() is the only step under test.
  open("/settings");
  router->go(c.path, c.withMap ? Value::map({{"id", "x1"}}) : Value());
  // runUntilIdle then a single pump draws one frame, the one in which the guard decides, before
  // settle() lets any redirect finish.
  loop.runUntilIdle();
  tester.pump();

  if (!c.sentTo) {
    EXPECT_FALSE(spinning());
    EXPECT_EQ(location(), c.path);
    settle();
    EXPECT_TRUE(showsPage(c.path));
    return;
  }
  // The frame that built the page showed the spinner, never the page.
  EXPECT_TRUE(spinning());
  EXPECT_FALSE(showsPage(c.path));
  settle();
  EXPECT_EQ(location(), *c.sentTo);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(router->stack().size(), 1u) << "the location is replaced, not pushed";
}

// Profile edit, create, notifications, new station and quib edit redirect to /feed, but station
// edit back to /stations; the two edit pages need both a signed-in user and an extra map.
INSTANTIATE_TEST_SUITE_P(
    Pages, RouterGuardTest,
    ::testing::Values(GuardCase{"profile_edit_signed_out", "/profile/edit", false, false, "/feed"},
                      GuardCase{"profile_edit_signed_in", "/profile/edit", true, false, std::nullopt},
                      GuardCase{"create_signed_out", "/create", false, false, "/feed"},
                      GuardCase{"create_signed_in", "/create", true, false, std::nullopt},
                      GuardCase{"notifications_signed_out", "/notifications", false, false, "/feed"},
                      GuardCase{"notifications_signed_in", "/notifications", true, false, std::nullopt},
                      GuardCase{"new_station_signed_out", "/stations/new", false, false, "/feed"},
                      GuardCase{"new_station_signed_in", "/stations/new", true, false, std::nullopt},
                      GuardCase{"quib_edit_signed_out_with_map", "/quib/edit", false, true, "/feed"},
                      GuardCase{"quib_edit_signed_in_without_map", "/quib/edit", true, false, "/feed"},
                      GuardCase{"quib_edit_signed_in_with_map", "/quib/edit", true, true, std::nullopt},
                      GuardCase{"station_edit_signed_out_with_map", "/stations/edit", false, true, "/stations"},
                      GuardCase{"station_edit_signed_in_without_map", "/stations/edit", true, false, "/stations"},
                      GuardCase{"station_edit_signed_in_with_map", "/stations/edit", true, true, std::nullopt},
                      // Not guarded: anyone may see them.
                      GuardCase{"settings_signed_out", "/settings", false, false, std::nullopt},
                      GuardCase{"transcript_signed_out", "/create/transcript", false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouterTest, AGuardIsNotCheckedAgainOnSignOutAlone) {
  signIn();
  open("/notifications");
  ASSERT_TRUE(showsPage("/notifications"));

  // The logout's result is held; settle() drives it through.
  auto out = services->auth->logout();
  settle();
  EXPECT_EQ(location(), "/notifications") << "sign-out moves no page";
  EXPECT_TRUE(showsPage("/notifications"));

  // The next time the router builds its pages, the guard sends the user away.
  goContent(tester.findOne(find::byKey(probeKey("page", "/notifications"))), "/settings");
  settle();
  // /settings itself is unguarded, yet the location ends at /feed: the rebuild meets
  // /notifications below it, whose guard now redirects the signed-out user.
  EXPECT_EQ(location(), "/feed");
}

TEST_F(RouterTest, AGuardedPageHandsTheExtraObjectToItsScreenAsItCame) {
  signIn();
  open("/settings");
  const Value quib = Value::map({{"id", "q1"}});
  goContent(tester.findOne(find::byKey(probeKey("page", "/settings"))), "/quib/edit", quib);
  settle();
  ASSERT_TRUE(showsPage("/quib/edit"));
  // The screen's extra is compared by its map, the same map handed to goContent().
  EXPECT_EQ(router->state().extra.asMap(), quib.asMap());
}

// --- what the routes hand their screens -------------------------------------------

TEST_F(RouterTest, TheTranscriptEditorGetsTheMapsOfTheExtraList) {
  open("/settings", {});
  // Two maps and a plain text: only the maps become lines, in order, so the text is dropped and
  // two lines remain.
  router->go("/create/transcript",
             Value::list({Value::map({{"t", 1}, {"text", "one"}}), Value("not a line"), Value::map({{"t", 2}})}));
  settle();
  const auto& editor = tester.viewOf<TranscriptEditorScreen>(find::byType<TranscriptEditorScreen>());
  ASSERT_EQ(editor.lines.size(), 2u);
  EXPECT_EQ(editor.lines[0]["text"].toText(), "one");
  EXPECT_EQ(editor.lines[1]["t"].asInt(), 2);

  // A lone map rather than a list yields no lines at all.
  router->go("/create/transcript", Value::map({{"t", 1}}));
  settle();
  EXPECT_TRUE(tester.viewOf<TranscriptEditorScreen>(find::byType<TranscriptEditorScreen>()).lines.empty());
}

TEST_F(RouterTest, TheStationEditorGetsACopyOfTheStationItIsOpenedWith) {
  signIn();
  open("/stations", {});
  const Value station = Value::map({{"id", 7}, {"name", "Late jazz"}});
  // push<bool> gives a future for the editor's result; it is held but never awaited.
  auto closed = router->push<bool>("/stations/edit", station);
  settle();
  const auto& editing = tester.viewOf<StationEditScreen>(find::byType<StationEditScreen>());
  ASSERT_TRUE(editing.station.has_value());
  EXPECT_EQ(engine::toJson(*editing.station), engine::toJson(station));
  // Equal JSON with unequal maps shows the editor holds a separate map with the same content.
  EXPECT_NE(editing.station->asMap(), station.asMap()) << "a copy: the editor's changes stay its own";

  // /stations/new brings no extra, so the same screen opens with no station.
  router->go("/stations/new");
  settle();
  EXPECT_FALSE(tester.viewOf<StationEditScreen>(find::byType<StationEditScreen>()).station.has_value());
}

// A location with its extra object, and the station player's inputs.
struct StationPlayerCase {
  const char* name;
  std::string location;
  Value extra;
  // The initialIndex the inputs are expected to hold.
  int index;
  // Size of the quibs list the inputs hold, or nullopt when there is none.
  std::optional<std::size_t> quibCount;
};

void PrintTo(const StationPlayerCase& c, std::ostream* out) { *out << c.name; }

class StationPlayerInputsTest : public RouterTest, public ::testing::WithParamInterface<StationPlayerCase> {};

TEST_P(StationPlayerInputsTest, ComeFromTheExtraMapThenTheQuery) {
  const StationPlayerCase& c = GetParam();
  std::optional<StationPlayerInputs> seen;
  RouteStandIns pages = testing::plainPages();
  pages["/station/:id/play"] = [&seen](BuildContext&, const RouterState& state) -> ViewRef {
    seen = stationPlayerInputs(state);
    return Text{.text = "player"};
  };
  open("/stations", pages);
  go(c.location, c.extra);

  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->id, "7");
  EXPECT_EQ(seen->initialIndex, c.index);
  // Maps the quibs list to its size so one comparison covers both an absent and a present list.
  EXPECT_EQ(seen->quibs ? std::optional(seen->quibs->size()) : std::nullopt, c.quibCount);
}

// An extra index beats the query: ?i=3 with index 1 gives 1. A non-numeric or non-decimal i gives
// 0. An index of 1.5 is not whole, so the query's 2 is used. An extra that is a list, not a map,
// is passed over and ?i=4 gives 4; quibs given as text give no list.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationPlayerInputsTest,
    ::testing::Values(
        StationPlayerCase{"query_alone", "/station/7/play?i=3", Value(), 3, std::nullopt},
        StationPlayerCase{"extra_index_wins", "/station/7/play?i=3", Value::map({{"index", 1}}), 1, std::nullopt},
        StationPlayerCase{"not_a_number", "/station/7/play?i=x3", Value(), 0, std::nullopt},
        StationPlayerCase{"not_decimal", "/station/7/play?i=0x10", Value(), 0, std::nullopt},
        StationPlayerCase{"nothing", "/station/7/play", Value(), 0, std::nullopt},
        StationPlayerCase{"index_not_whole", "/station/7/play?i=2", Value::map({{"index", 1.5}}), 2, std::nullopt},
        StationPlayerCase{
            "quibs_and_index", "/station/7/play",
            Value::map({{"quibs", Value::list({Value::map({{"id", 1}}), Value::map({{"id", 2}})})}, {"index", 1}}), 1,
            2},
        StationPlayerCase{"quibs_not_a_list", "/station/7/play", Value::map({{"quibs", "q1,q2"}}), 0, std::nullopt},
        StationPlayerCase{"extra_not_a_map", "/station/7/play?i=4", Value::list({Value(1)}), 4, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The create screen's mode by the query's "mode".
TEST(CreateMode, IsUploadOnlyForExactlyUpload) {
  // Only the exact lowercase "upload" selects upload; another case, an empty value or no mode at
  // all gives record.
  const std::pair<const char*, const char*> cases[] = {{"/create?mode=upload", "upload"},
                                                       {"/create?mode=Upload", "record"},
                                                       {"/create?mode=record", "record"},
                                                       {"/create?mode=", "record"},
                                                       {"/create", "record"}};
  for (const auto& [location, mode] : cases) {
    // Built by hand with only the uri set, so no router or shell is needed.
    RouterState state;
    state.uri = Uri::parse(location);
    EXPECT_EQ(createModeOf(state), mode) << location;
  }
}

}  // namespace
}  // namespace quibs
