/*
 * Tests BaseContainer, the app shell, in two parts. The first calls its static rules by path
 * directly: wide layout, tab of a path, tab paths, mini player and back fallback. The second puts
 * the shell on screen through ShellTest, which opens paths, navigates, and reads the router's
 * stack and location. Screen tests find the shell's parts by probe keys such as shell.back and
 * shell.tab, and many of them run in both looks, compact and wide, chosen by window size.
 * Parameterised suites take case structs printed by name, and nameOf turns paths into names gtest
 * accepts.
 */
#include "root/base_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "feed/feed_mode_pill.h"
#include "kit/alert.h"
#include "kit/navigation.h"
#include "kit/theme/app_icons.h"
#include "kit/wide_layout.h"
#include "player/mini_player.h"
#include "support/shell_test.h"
#include "support/tab_walk.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/icon.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// Replaces every character that is not a letter or digit with an underscore, so a path can serve
// as a gtest parameter name. For example, "/tag/5?title=jazz" becomes "_tag_5_title_jazz". The
// cast to unsigned char keeps isalnum defined for bytes above 127.
std::string nameOf(std::string text) {
  for (auto& c : text) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return text;
}

// --- the rules, by path --------------------------------------------------------------

TEST(ShellRules, TheLayoutIsWideFromNineHundredAndWiderThanHigh) {
  // Wide needs a width of at least 900 and a width greater than the height. So 900 by 899 is wide,
  // while 900 by 900 and 899 by 500 are not.
  const std::pair<Size, bool> cases[] = {{{1000, 700}, true}, {{1000, 1200}, false}, {{899, 500}, false},
                                         {{900, 899}, true},  {{900, 900}, false},   {{1280, 720}, true},
                                         {{430, 900}, false}};
  for (const auto& [size, wide] : cases) {
    EXPECT_EQ(isWideLayout(size), wide) << size.width << " x " << size.height;
  }
}

TEST(ShellRules, TheTabOfAPath) {
  const std::optional<std::string> ann = "ann";
  const std::optional<std::string> none;
  // -1 means no tab. "/feedback", a name beginning with feed, counts as the feed tab, but "/annie"
  // is not ann's profile. "/tag" alone has no tab, while "/tag/5" belongs to the feed. "/ann" is
  // tab 3 only when signed in as ann.
  const std::tuple<const char*, std::optional<std::string>, int> cases[] = {
      {"/feed", none, 0},      {"/feedback", ann, 0},        {"/listen/a1", none, 0}, {"/tag/5", none, 0},
      {"/tag", none, -1},      {"/search", none, 1},         {"/stations", none, 2},  {"/stations/edit", none, 2},
      {"/station/7", none, 2}, {"/station/7/play", none, 2}, {"/profile", none, 3},   {"/profile/edit", none, 3},
      {"/ann", ann, 3},        {"/ann", none, -1},           {"/annie", ann, -1},     {"/bea", ann, -1},
      {"/settings", ann, -1},  {"/notifications", ann, -1},  {"/create", ann, -1},    {"/signin", none, -1},
      {"/", none, -1}};
  for (const auto& [path, user, tab] : cases) {
    EXPECT_EQ(BaseContainer::tabIndexOf(path, user), tab) << path << " as " << user.value_or("nobody");
  }
}

TEST(ShellRules, TheTabPaths) {
  // Tab indices 0 to 3 map to the four tab paths, and any other index throws out_of_range.
  EXPECT_EQ(BaseContainer::tabPath(0), "/feed");
  EXPECT_EQ(BaseContainer::tabPath(1), "/search");
  EXPECT_EQ(BaseContainer::tabPath(2), "/stations");
  EXPECT_EQ(BaseContainer::tabPath(3), "/profile");
  EXPECT_THROW((void)BaseContainer::tabPath(-1), std::out_of_range);
  EXPECT_THROW((void)BaseContainer::tabPath(4), std::out_of_range);
}

TEST(ShellRules, TheMiniPlayerIsLeftOutOnThePagesThatPlayFullScreen) {
  // The mini player is left out on the feed, listen, tag-with-id and play pages and on
  // "/feedback". "/tag" alone and the other pages keep it.
  const std::pair<const char*, bool> cases[] = {
      {"/feed", false},    {"/feedback", false}, {"/listen/a1", false}, {"/tag/5", false}, {"/station/7/play", false},
      {"/play", false},    {"/bea/play", false}, {"/settings", true},   {"/search", true}, {"/station/7", true},
      {"/stations", true}, {"/bea", true},       {"/tag", true},        {"/create", true}};
  for (const auto& [path, shown] : cases) EXPECT_EQ(BaseContainer::showsMiniPlayerOn(path), shown) << path;
}

TEST(ShellRules, WhereBackLeadsWhenNothingCanPop) {
  const std::optional<std::string> ann = "ann";
  const std::optional<std::string> none;
  // from is decoded before use, so "/search%3Fq%3Djazz" yields "/search?q=jazz". It is ignored
  // when it does not start with a single "/", as with "feed" or "//elsewhere.test/x", or when it
  // names this page's own path, query aside; then the page's own fallback applies. An empty user
  // name counts as signed out.
  const std::tuple<const char*, std::optional<std::string>, std::optional<std::string>> cases[] = {
      // "from", when it is a path of this app and not this page's.
      {"/settings?from=/feed", ann, "/feed"},
      {"/station/7?from=/search%3Fq%3Djazz", ann, "/search?q=jazz"},
      {"/settings?from=//elsewhere.test/x", ann, std::nullopt},
      {"/settings?from=feed", ann, std::nullopt},
      {"/station/7?from=/station/7%3Fx%3D1", ann, "/stations"},
      // The editors and their pages.
      {"/profile/edit", ann, "/ann"},
      {"/profile/edit", none, "/profile"},
      {"/profile/edit", std::optional<std::string>(""), "/profile"},
      {"/create/transcript", ann, "/create"},
      {"/quib/edit", ann, "/feed"},
      {"/stations/new", ann, "/stations"},
      {"/stations/edit", ann, "/stations"},
      // Stations and their players.
      {"/station/7", ann, "/stations"},
      {"/station/7/play", ann, "/station/7"},
      {"/station/7/other", ann, std::nullopt},
      // Pages of one segment: a foreign profile and create are sub-screens.
      {"/bea", ann, "/feed"},
      {"/create", ann, "/feed"},
      {"/ann", ann, std::nullopt},
      {"/ann", none, "/feed"},
      // Top-level pages.
      {"/signin", none, std::nullopt},
      {"/settings", ann, std::nullopt},
      {"/notifications", ann, std::nullopt},
      {"/feed", ann, std::nullopt},
      {"/search", ann, std::nullopt},
      {"/stations", ann, std::nullopt},
      {"/profile", ann, std::nullopt},
      {"/tag/5", ann, std::nullopt},
      {"/listen/a1", ann, std::nullopt},
      {"/", ann, std::nullopt}};
  for (const auto& [location, user, back] : cases) {
    // Returns none where back has nowhere to go, for example on the top-level pages and on
    // "/station/7/other".
    EXPECT_EQ(BaseContainer::backFallback(Uri::parse(location), user), back)
        << location << " as " << user.value_or("nobody");
  }
}

// --- the shell on screen --------------------------------------------------------------

enum class Look { compact, wide };

// The fixed window sizes that put the shell in each look.
Size windowOf(Look look) { return look == Look::wide ? testing::kWideWindow : testing::kCompactWindow; }
std::string lookName(Look look) { return look == Look::wide ? "wide" : "compact"; }

class BaseContainerTest : public testing::ShellTest {
 protected:
  void use(Look look) { tester.setWindowSize(windowOf(look)); }

  // Each look is detected by its own bar's probe key: the side bar in the wide layout and the top
  // bar in the compact one.
  bool wide() const { return has(probeKey("shell.side_bar")); }
  bool compact() const { return has(probeKey("shell.top_bar")); }
  bool backShown() const { return has(probeKey("shell.back")); }
  bool miniPlayerShown() const { return tester.exists(find::byType<MiniPlayer>()); }
  // Pages are keyed by route pattern, so a station page is found as "/station/:id" and not as
  // "/station/7".
  Finder pageOf(const std::string& routePath) const { return find::byKey(probeKey("page", routePath)); }

  // The title text shown in the top bar, none without one.
  std::optional<std::string> title() const {
    // Takes the first Text under the title key, or none when the bar has no title text.
    const auto texts = tester.findAll(find::byType<Text>().within(find::byKey(probeKey("shell.title"))));
    if (texts.empty()) return std::nullopt;
    return texts.front()->view()->as<Text>()->text;
  }

  // A drag across the page from `from`, `dx` to the right.
  void swipe(double dx, PointerDeviceKind kind = PointerDeviceKind::mouse, Offset from = {200, 450}) {
    // By default the drag starts at (200, 450). settle() lets any navigation the drag started
    // finish before location() is read.
    tester.dragFrom(from, {dx, 0}, kind);
    settle();
  }

  // The colour of tab i's glyph in the lite tab bar.
  Color plainTabColour(int i) const {
    // Uses the first Icon under the tab's key. at() throws if the tab has no icon, and value()
    // throws if the icon has no colour set.
    const auto icons =
        tester.findAll(find::byType<Icon>().within(find::byKey(probeKey("shell.tab", std::to_string(i)))));
    return icons.at(0)->view()->as<Icon>()->color.value();
  }
};

// The layout follows the space the shell is given.
class ShellLayoutTest : public BaseContainerTest, public ::testing::WithParamInterface<std::pair<Size, bool>> {};

// These window sizes sit on both sides of the rule, and the search page must be shown either way.
TEST_P(ShellLayoutTest, IsWideOrCompactByTheRule) {
  tester.setWindowSize(GetParam().first);
  open("/search");
  EXPECT_EQ(wide(), GetParam().second);
  EXPECT_EQ(compact(), !GetParam().second);
  EXPECT_TRUE(tester.exists(pageOf("/search")));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ShellLayoutTest,
    ::testing::Values(std::pair<Size, bool>{{1000, 700}, true}, std::pair<Size, bool>{{1000, 1200}, false},
                      std::pair<Size, bool>{{899, 500}, false}, std::pair<Size, bool>{{900, 899}, true}),
    [](const auto& info) {
      // Names each case as width x height, for example "1000x700".
      return std::to_string(int(info.param.first.width)) + "x" + std::to_string(int(info.param.first.height));
    });

// Starts compact with /station/7 pushed over /stations, then widens the window. The two-page stack
// must survive, so back still pops to /stations.
TEST_F(BaseContainerTest, AResizeAcrossTheRuleChangesTheLayoutAndKeepsThePage) {
  open("/stations");
  goContent(tester.findOne(pageOf("/stations")), "/station/7");
  settle();
  ASSERT_TRUE(compact());

  tester.setWindowSize(testing::kWideWindow);
  settle();
  EXPECT_TRUE(wide());
  EXPECT_TRUE(tester.exists(pageOf("/station/:id")));
  EXPECT_EQ(router->stack().size(), 2u) << "the pushed page is still there";
  tapKey(probeKey("shell.back"));
  EXPECT_EQ(location(), "/stations");
}

// --- back ------------------------------------------------------------------------------

class ShellBackTest : public BaseContainerTest, public ::testing::WithParamInterface<Look> {};

// Settings and notifications are top-level pages, so opening them from their buttons shows no back
// button, in both looks.
TEST_P(ShellBackTest, TopLevelPagesOpenedFromTheirButtonsHaveNoBackButton) {
  use(GetParam());
  signIn();
  open("/feed");
  tapKey(probeKey("shell.settings"));
  ASSERT_EQ(location(), "/settings");
  EXPECT_FALSE(backShown());

  tapKey(probeKey("shell.bell"));
  ASSERT_EQ(location(), "/notifications");
  EXPECT_FALSE(backShown());
}

TEST_P(ShellBackTest, SubScreensHaveABackButton) {
  use(GetParam());
  signIn();
  open("/feed");
  // Each sub-screen is opened by go; the quib editor also needs an id in its extra value.
  for (const char* path : {"/create", "/station/7", "/bea", "/profile/edit"}) {
    go(path);
    EXPECT_TRUE(backShown()) << path;
  }
  go("/quib/edit", Value::map({{"id", "q1"}}));
  EXPECT_TRUE(backShown());
}

// A page shown alone and where its back button leads.
struct FallbackCase {
  std::string path;
  std::string to;
};

// Each path is opened alone with go, leaving one page on the stack, and back replaces it with the
// fallback, so the stack stays at one. The profile editor falls back to the signed-in user's
// profile, "/ann".
TEST_P(ShellBackTest, WithNothingToPopBackReplacesTheLocationWithTheFallback) {
  use(GetParam());
  signIn();
  const FallbackCase cases[] = {
      {"/station/7", "/stations"}, {"/station/7/play", "/station/7"}, {"/bea", "/feed"},
      {"/profile/edit", "/ann"},   {"/create/transcript", "/create"}, {"/settings?from=/search", "/search"}};
  open("/feed");
  for (const FallbackCase& c : cases) {
    go(c.path);
    ASSERT_TRUE(backShown()) << c.path;
    tapKey(probeKey("shell.back"));
    EXPECT_EQ(location(), c.to) << c.path;
    EXPECT_EQ(router->stack().size(), 1u) << c.path;
  }
}

// goContent builds a stack of three: /stations, /station/7 and /station/7/play. Each back pops one
// page, and once the last page is alone the back button is hidden.
TEST_P(ShellBackTest, BackPopsAPushedPage) {
  use(GetParam());
  open("/stations");
  goContent(tester.findOne(pageOf("/stations")), "/station/7");
  settle();
  goContent(tester.findOne(pageOf("/station/:id")), "/station/7/play");
  settle();
  ASSERT_EQ(router->stack().size(), 3u);

  tapKey(probeKey("shell.back"));
  EXPECT_EQ(location(), "/station/7");
  tapKey(probeKey("shell.back"));
  EXPECT_EQ(location(), "/stations");
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_FALSE(backShown());
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellBackTest, ::testing::Values(Look::compact, Look::wide),
                         [](const auto& info) { return lookName(info.param); });

// --- tabs ------------------------------------------------------------------------------

// A drag on a page, and where it leaves the user.
struct SwipeCase {
  const char* name;
  std::string path;
  double dx;
  PointerDeviceKind kind;
  std::string to;
  std::string language = "en";
};

void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class ShellSwipeTest : public BaseContainerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ShellSwipeTest, ReleasedItAsksForTheNeighbouringTab) {
  const SwipeCase& c = GetParam();
  // language is set before open, so the shell's direction follows it. Left to right, a drag to the
  // left asks for the next tab, as in /search to /stations. /ann is the last tab, so a further
  // drag there stays put.
  language = c.language;
  signIn();
  open(c.path);
  swipe(c.dx, c.kind);
  EXPECT_EQ(location(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ShellSwipeTest,
    ::testing::Values(
        // Any distance past the pointer's slop counts, slow or not.
        SwipeCase{"search_left_a_few_pixels", "/search", -5, PointerDeviceKind::mouse, "/stations"},
        SwipeCase{"search_right_a_few_pixels", "/search", 5, PointerDeviceKind::mouse, "/feed"},
        SwipeCase{"search_left_by_touch", "/search", -40, PointerDeviceKind::touch, "/stations"},
        SwipeCase{"stations_left_to_the_profile", "/stations", -40, PointerDeviceKind::touch, "/ann"},
        // No tab past the ends, none on a page of no tab.
        SwipeCase{"profile_left", "/ann", -80, PointerDeviceKind::touch, "/ann"},
        SwipeCase{"feed_right", "/feed", 80, PointerDeviceKind::touch, "/feed"},
        SwipeCase{"settings", "/settings", -80, PointerDeviceKind::touch, "/settings"},
        SwipeCase{"settings_right", "/settings", 80, PointerDeviceKind::touch, "/settings"},
        // Right to left: the next tab lies to the left.
        SwipeCase{"rtl_search_left", "/search", -40, PointerDeviceKind::touch, "/feed", "ar"},
        SwipeCase{"rtl_search_right", "/search", 40, PointerDeviceKind::touch, "/stations", "ar"}),
    [](const auto& info) { return std::string(info.param.name); });

// The drag moves 100 in all, first 10 and then 90. The page follows at 0.3 of the distance, about
// 30, within 0.6 to allow for the slop. On release, the next tab opens.
TEST_F(BaseContainerTest, TheDraggedPageFollowsAtAThirdOfTheDragAndComesBack) {
  open("/search");
  const double before = tester.rectOf(pageOf("/search")).left;
  auto gesture = tester.startGesture({200, 400});
  gesture.moveBy({-10, 0});
  gesture.moveBy({-90, 0});
  tester.pump();
  EXPECT_NEAR(tester.rectOf(pageOf("/search")).left, before - 0.3 * 100, 0.3 * 2) << "the slop aside";
  gesture.up();
  settle();
  EXPECT_EQ(location(), "/stations");
}

// In the compact layout a page of another path slides in over 250 ms from
// a tenth of its width: from the left, or from the right when a drag to the
// left brought it. The wide layout's pages stand still.
TEST_F(BaseContainerTest, ANewPageSlidesInInTheCompactLayout) {
  const auto leftOf = [&](const std::string& page) { return tester.rectOf(pageOf(page)).left; };
  open("/search");
  const double still = leftOf("/search");
  go("/stations");
  // At the start the new page sits 43 to the left, a tenth of a 430-wide page. At 125 ms, half of
  // 250, it sits 21.5 away, and by 275 ms it is at rest.
  EXPECT_NEAR(leftOf("/stations"), still - 43, 0.5);
  tester.pump(std::chrono::milliseconds(125));
  EXPECT_NEAR(leftOf("/stations"), still - 21.5, 1);
  tester.pump(std::chrono::milliseconds(150));
  EXPECT_NEAR(leftOf("/stations"), still, 0.01);

  go("/search");
  tester.pump(std::chrono::milliseconds(300));
  // After a drag to the left, the next page comes from the right, starting 43 to the right of its
  // resting place.
  swipe(-100, PointerDeviceKind::touch, {200, 400});
  ASSERT_EQ(location(), "/stations");
  EXPECT_NEAR(leftOf("/stations"), still + 43, 0.5);
  tester.pump(std::chrono::milliseconds(300));
  EXPECT_NEAR(leftOf("/stations"), still, 0.01);

  // In the wide look the page is at its place at once.
  use(Look::wide);
  settle();
  const double wide = leftOf("/stations");
  go("/search");
  EXPECT_NEAR(leftOf("/search"), wide, 0.01);
}

// An alert from a page inside the shell sits by the window's safe area, not
// by the page's insets (which count the bars): 72 below the top inset in
// the compact layout, 16 below it and beside the side bar in the wide one.
TEST_F(BaseContainerTest, AnAlertFromAPageSitsByTheWindowsSafeArea) {
  struct Case {
    Look look;
    Offset card;
  };
  // The top safe inset is 20, and the card offsets add the bar gap to it: (16, 92) compact and
  // (280, 36) wide. The 280 is the 264 the side bar takes, as in the inset cases, plus 16.
  tester.setPadding(EdgeInsets{.top = 20});
  for (const Case& c : {Case{Look::compact, {16, 20 + 72}}, Case{Look::wide, {280, 20 + 16}}}) {
    SCOPED_TRACE(lookName(c.look));
    use(c.look);
    open("/search");
    auto shown = showAlert(tester.findOne(pageOf("/search")), AppIcons::check, "Saved");
    tester.pump();
    EXPECT_EQ(tester.rectOf(find::byType<Alert>()).topLeft(), c.card);
    // After three seconds the alert's Future has completed.
    tester.pump(std::chrono::seconds(3));
    EXPECT_TRUE(shown.isCompleted());
  }
}

// The wide side bar's rows stand between the lines of a page; Tab reads the
// side bar whole and then the page.
TEST_F(BaseContainerTest, TabReadsTheWideSideBarWholeThenThePage) {
  use(Look::wide);
  tester.platform().setSemanticsEnabled(true);
  RouteStandIns pages = testing::plainPages();
  // The search page is four buttons, p1 to p4, spaced 40 apart, so the page's rows fall between
  // the side bar's rows on screen. The walk must still finish the side bar before it reaches p1.
  pages["/search"] = [](BuildContext&, const RouterState&) -> ViewRef {
    std::vector<ViewRef> rows;
    for (int i = 1; i <= 4; ++i) {
      rows.push_back(Padding{.padding = EdgeInsets{.top = 40},
                             .child = TextButton{.onPressed = [] {}, .child = Text{.text = "p" + std::to_string(i)}}});
    }
    return Column{.children = std::move(rows)};
  };
  open("/search", pages);
  const std::vector<std::string> names = testing::tabWalk(tester).names;
  const auto firstPage = std::find(names.begin(), names.end(), "button p1");
  ASSERT_NE(firstPage, names.end()) << ::testing::PrintToString(names);
  // Everything from "button p1" on must be exactly the four page buttons, so no side bar row comes
  // after the page starts.
  EXPECT_EQ(std::vector<std::string>(firstPage, names.end()),
            (std::vector<std::string>{"button p1", "button p2", "button p3", "button p4"}))
      << "the side bar first, whole, then the page: " << ::testing::PrintToString(names);
}

// The stations, more than fit, under the compact shell's glass tab bar
// (signed out, and signed in with the "New station" pill over the list's
// bottom too): Tab goes down every tile before the tab bar, each brought out
// clear of the glass with its ring whole, then the bar's tabs and round;
// Shift+Tab goes the same way back.
class ShellTabWalkTest : public BaseContainerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShellTabWalkTest, TabGoesDownTheStationsBeforeTheTabBar) {
  use(Look::compact);
  tester.platform().setSemanticsEnabled(true);
  if (GetParam()) signIn();
  std::string stations;
  // Builds ten station records joined by commas into one success reply, more than fit above the
  // tab bar.
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    stations += std::string(i > 1 ? "," : "") + R"({"id": "s)" + n + R"(", "short_url": "s)" + n +
                R"(", "name": "Station )" + n +
                R"(", "visibility": "public", "quibs_count": 3, "owner_username": "ann"})";
  }
  transport->answer("Stations/Index", testing::FakeReply{200, R"({"success": true, "data": [)" + stations + "]}"});
  RouteStandIns pages = testing::plainPages();
  // /stations is erased from the plain pages, because the walk needs the station list from the
  // reply on that route.
  pages.erase("/stations");
  open("/stations", pages);
  tester.pumpAndSettle();
  // The glass tab bar is one stop, a tab list read through its tabs.
  const std::vector<std::string> names = testing::expectTabReachesEveryControlOnce(tester, testing::Unnamed::allowed);
  ASSERT_FALSE(names.empty());
  // The walk's last stop must be the tab bar, read as a single tabList.
  EXPECT_EQ(names.back(), "tabList ") << "the tab bar after the page: " << ::testing::PrintToString(names);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ShellTabWalkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SignedIn" : "SignedOut"; });

// A station's page, its quibs more than fit, under the compact shell's
// glass tab bar, in both directions: Tab goes down the page, each quib
// brought out clear of the glass, before the tab bar, and round.
class ShellStationTabWalkTest : public BaseContainerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShellStationTabWalkTest, TabGoesDownTheStationsQuibsBeforeTheTabBar) {
  language = GetParam();
  use(Look::compact);
  tester.platform().setSemanticsEnabled(true);
  transport->answer("Stations/Get",
                    testing::FakeReply{200, R"({"success": true, "id": "s1", "name": "Mix", "visibility": "public",
                                               "subscribers_count": 3, "owner": {"id": "u2", "username": "bea"}})"});
  std::string quibs;
  // The station feed reply holds eight quibs, more than fit on screen; the station itself comes
  // from Stations/Get.
  for (int i = 1; i <= 8; ++i) {
    const std::string n = std::to_string(i);
    quibs += std::string(i > 1 ? "," : "") + R"({"id": "q)" + n + R"(", "title": "Quib )" + n +
             R"(", "file_url": "https://cdn.test/)" + n + R"(.m4a", "artwork_url": ""})";
  }
  transport->answer("Stations/Feed", testing::FakeReply{200, R"({"success": true, "data": [)" + quibs + "]}"});
  RouteStandIns pages = testing::plainPages();
  pages.erase("/station/:id");
  open("/station/s1", pages);
  tester.pumpAndSettle();
  const std::vector<std::string> names = testing::expectTabReachesEveryControlOnce(tester, testing::Unnamed::allowed);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "tabList ") << "the tab bar after the page: " << ::testing::PrintToString(names);
}

// The walk runs once left to right and once right to left.
INSTANTIATE_TEST_SUITE_P(Languages, ShellStationTabWalkTest, ::testing::Values("en", "ar"),
                         [](const auto& info) { return info.param; });

// Even a drag of 200 in the wide look leaves the location alone.
TEST_F(BaseContainerTest, TheWideLayoutHasNoSwipe) {
  use(Look::wide);
  open("/search");
  swipe(-200, PointerDeviceKind::touch, {700, 400});
  EXPECT_EQ(location(), "/search");
}

// Tapping tab i in each look replaces the location with its path.
class ShellTabTapTest : public BaseContainerTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void tapTab(int i) {
    // The glass bar is tapped by position across four equal slots, with tab i at the centre of
    // slot i. For example, on a bar from 0 to 400, tab 2 is tapped at x = 250, halfway down. The
    // other looks tap the tab's key instead.
    if (GetParam() == "glass") {
      const Rect bar = tester.rectOf(find::byKey(probeKey("shell.tab_bar")));
      tester.tapAt({bar.left + (bar.right - bar.left) * (i + 0.5) / 4, (bar.top + bar.bottom) / 2});
      settle();
      return;
    }
    tapKey(probeKey("shell.tab", std::to_string(i)));
  }
};

TEST_P(ShellTabTapTest, ReplacesTheLocationWithTheTabsPath) {
  if (GetParam() == "wide") use(Look::wide);
  // Setting lite switches the compact bar to its plain form.
  if (GetParam() == "lite") services->glass->lite.set(true);
  signIn();
  open("/settings");
  // Starts with /station/7 pushed over settings. Each tab tap must leave a single page on the
  // stack, the tab's own.
  goContent(tester.findOne(pageOf("/settings")), "/station/7");
  settle();

  const std::pair<int, const char*> taps[] = {{1, "/search"}, {2, "/stations"}, {3, "/ann"}, {0, "/feed"}};
  for (const auto& [tab, to] : taps) {
    tapTab(tab);
    EXPECT_EQ(location(), to) << "tab " << tab;
    EXPECT_EQ(router->stack().size(), 1u) << "replaced, not pushed";
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellTabTapTest, ::testing::Values("glass", "lite", "wide"));

TEST_F(BaseContainerTest, OnAPageOfNoTabTheGlassBarShowsTheFeedAndThePlainBarNone) {
  open("/settings");
  // On /settings, a page of no tab, the glass bar still selects 0, the feed. The plain bar instead
  // dims all four tabs to half the secondary colour, and full colour marks only the current tab.
  EXPECT_EQ(tester.viewOf<GlassTabBar>(find::byKey(probeKey("shell.tab_bar"))).selectedIndex, 0);
  go("/stations");
  EXPECT_EQ(tester.viewOf<GlassTabBar>(find::byKey(probeKey("shell.tab_bar"))).selectedIndex, 2);

  services->glass->lite.set(true);
  settle();
  const Color ink = Theme::of(tester.findOne(pageOf("/stations"))).colorScheme.secondary;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plainTabColour(i), i == 2 ? ink : ink.withOpacity(0.5)) << i;
  go("/settings");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plainTabColour(i), ink.withOpacity(0.5)) << i;
}

TEST_F(BaseContainerTest, OnAPageOfNoTabTheSideBarSelectsNoRow) {
  use(Look::wide);
  open("/stations");
  const Color ink = Theme::of(tester.findOne(pageOf("/stations"))).colorScheme.secondary;
  const auto fills = [&] {
    std::vector<bool> filled;
    for (int i = 0; i < 4; ++i) {
      const auto& row =
          tester.viewOf<Text>(find::byType<Text>().within(find::byKey(probeKey("shell.tab", std::to_string(i)))));
      // A row counts as filled when its text colour differs from the plain secondary colour.
      // /stations fills row 2 only, and /settings fills none.
      filled.push_back(row.style.color != ink);
    }
    return filled;
  };
  EXPECT_EQ(fills(), (std::vector<bool>{false, false, true, false}));
  go("/settings");
  EXPECT_EQ(fills(), (std::vector<bool>{false, false, false, false}));
}

// --- the mini player ---------------------------------------------------------------------

// The pages that play full screen have no mini player, in both layouts.
struct MiniPlayerCase {
  std::string path;
  bool shown;
};

class ShellMiniPlayerTest : public BaseContainerTest,
                            public ::testing::WithParamInterface<std::tuple<MiniPlayerCase, Look>> {};

TEST_P(ShellMiniPlayerTest, IsThereByThePath) {
  // Ten paths, each in both looks, make twenty cases, named for example "_feed_compact".
  const auto& [c, look] = GetParam();
  use(look);
  open(c.path);
  EXPECT_EQ(miniPlayerShown(), c.shown) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShellMiniPlayerTest,
    ::testing::Combine(::testing::Values(MiniPlayerCase{"/feed", false}, MiniPlayerCase{"/listen/a1", false},
                                         MiniPlayerCase{"/tag/5", false}, MiniPlayerCase{"/station/7/play", false},
                                         MiniPlayerCase{"/play", false}, MiniPlayerCase{"/feedback", false},
                                         MiniPlayerCase{"/settings", true}, MiniPlayerCase{"/search", true},
                                         MiniPlayerCase{"/station/7", true}, MiniPlayerCase{"/bea", true}),
                       ::testing::Values(Look::compact, Look::wide)),
    [](const auto& info) { return nameOf(std::get<0>(info.param).path) + "_" + lookName(std::get<1>(info.param)); });

TEST_F(BaseContainerTest, AProfileWhoseNameBeginsWithFeedCountsAsTheFeedTab) {
  open("/feedback");
  EXPECT_EQ(tester.viewOf<GlassTabBar>(find::byKey(probeKey("shell.tab_bar"))).selectedIndex, 0);
  EXPECT_FALSE(miniPlayerShown());
  // Here the top bar's title reads "Feed" as well.
  EXPECT_EQ(title(), "Feed");
}

// --- titles ------------------------------------------------------------------------------

struct TitleCase {
  std::string location;
  std::optional<std::string> title;
};

class ShellTitleTest : public BaseContainerTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ShellTitleTest, FollowsThePage) {
  signIn();
  open("/settings");
  // Each location is reached from /settings. The title comes from the page and its query, and the
  // feed mode pill stays away on these pages.
  go(GetParam().location);
  EXPECT_EQ(title(), GetParam().title);
  EXPECT_FALSE(tester.exists(find::byType<FeedModePill>()));
}

// An empty title= falls back to "Tag", and "+" in name decodes to a space. "/bea" shows no title
// text, while "/@bea" shows "Profile".
INSTANTIATE_TEST_SUITE_P(
    Pages, ShellTitleTest,
    ::testing::Values(TitleCase{"/tag/5?title=jazz", "#jazz"}, TitleCase{"/tag/5", "Tag"},
                      TitleCase{"/tag/5?title=", "Tag"}, TitleCase{"/station/7/play?name=Night+owls", "Night owls"},
                      TitleCase{"/station/7/play", "Stations"}, TitleCase{"/search?q=rain", "Search"},
                      TitleCase{"/station/7", "Stations"}, TitleCase{"/stations/new", "New Station"},
                      TitleCase{"/profile/edit", "Profile"}, TitleCase{"/ann", "Profile"},
                      TitleCase{"/settings", "Settings"}, TitleCase{"/notifications", "Notifications"},
                      TitleCase{"/create", "Create Quib"}, TitleCase{"/create/transcript", "Transcript"},
                      TitleCase{"/@bea", "Profile"}, TitleCase{"/bea", std::nullopt}, TitleCase{"/feedback", "Feed"}),
    [](const auto& info) { return nameOf(info.param.location); });

// A title too long for its room fills the room between equal insets, clear
// of the buttons on both sides.
TEST_F(BaseContainerTest, ALongTitleKeepsClearOfTheButtonsOnBothSides) {
  const std::string longName = "Field+recordings+from+the+harbour+at+dawn+with+gulls+and+ropes";
  struct Case {
    bool signedIn;
    std::string location;
    double inset;
  };
  // The insets depend on the session and the page: 76 and 124 signed out for the tag page and the
  // station player, and 160 signed in for both. The title spans from the inset to the window width
  // minus the same inset.
  const Case cases[] = {{false, "/tag/5?title=" + longName, 76},
                        {false, "/station/7/play?name=" + longName, 124},
                        {true, "/tag/5?title=" + longName, 160},
                        {true, "/station/7/play?name=" + longName, 160}};
  for (const Case& c : cases) {
    if (c.signedIn) signIn();
    open(c.location);
    const Rect title = tester.rectOf(find::byKey(probeKey("shell.title")));
    EXPECT_NEAR(title.left, c.inset, 0.5) << c.location;
    EXPECT_NEAR(title.right, testing::kCompactWindow.width - c.inset, 0.5) << c.location;
  }
}

// These two paths show the feed mode pill that ShellTitleTest expects to be absent elsewhere.
TEST_F(BaseContainerTest, TheFeedAndASingleQuibShowTheFeedModePill) {
  for (const char* path : {"/feed", "/listen/a1"}) {
    open(path);
    EXPECT_TRUE(tester.exists(find::byType<FeedModePill>())) << path;
  }
}

// --- actions and dots -------------------------------------------------------------------

class ShellActionsTest : public BaseContainerTest, public ::testing::WithParamInterface<Look> {};

TEST_P(ShellActionsTest, TheCreateMenuAndTheBellComeAndGoWithTheSession) {
  use(GetParam());
  open("/settings");
  EXPECT_FALSE(has(probeKey("shell.create")));
  EXPECT_FALSE(has(probeKey("shell.bell")));
  EXPECT_TRUE(has(probeKey("shell.settings")));

  signIn();
  settle();
  EXPECT_TRUE(has(probeKey("shell.create")));
  EXPECT_TRUE(has(probeKey("shell.bell")));

  // Logging out on /settings removes the create menu and the bell but leaves the location where it
  // was.
  auto out = services->auth->logout();
  settle();
  EXPECT_FALSE(has(probeKey("shell.create")));
  EXPECT_FALSE(has(probeKey("shell.bell")));
  EXPECT_EQ(location(), "/settings") << "no navigation";
}

TEST_P(ShellActionsTest, TheCreateMenuOpensTheCreateScreenToRecordOrUpload) {
  use(GetParam());
  signIn();
  // Each menu entry pushes /create with its mode over the page, making a stack of two, and closes
  // the menu.
  const std::pair<const char*, const char*> entries[] = {{"Record", "/create?mode=record"},
                                                         {"Upload audio file", "/create?mode=upload"}};
  for (const auto& [entry, to] : entries) {
    open("/search");
    tapKey(probeKey("shell.create"));
    ASSERT_TRUE(shows("Record"));
    ASSERT_TRUE(shows("Upload audio file"));
    tester.tap(find::text(entry));
    settle();
    EXPECT_EQ(location(), to);
    EXPECT_EQ(router->stack().size(), 2u) << "pushed over the page";
    EXPECT_FALSE(shows("Upload audio file")) << "the menu closed";
  }
}

TEST_P(ShellActionsTest, TheBellAndTheGearPushTheirPages) {
  use(GetParam());
  signIn();
  open("/search");
  tapKey(probeKey("shell.bell"));
  EXPECT_EQ(location(), "/notifications");
  tapKey(probeKey("shell.settings"));
  EXPECT_EQ(location(), "/settings");
  // The bell and then the gear push two pages over /search, making three in all.
  EXPECT_EQ(router->stack().size(), 3u);
}

TEST_P(ShellActionsTest, TheDotsFollowTheUnreadCountAndTheUpdateOffer) {
  use(GetParam());
  signIn();
  open("/search");
  // Each dot is keyed by what it flags: notifications on the bell and update on the gear.
  const Key bellDot = probeKey("shell.dot", "notifications");
  const Key gearDot = probeKey("shell.dot", "update");
  EXPECT_FALSE(has(bellDot));
  EXPECT_FALSE(has(gearDot));

  services->notifications->unreadCount.set(1);
  settle();
  ASSERT_TRUE(has(bellDot));
  const Rect dot = tester.rectOf(find::byKey(bellDot));
  const Rect bell = tester.rectOf(find::byKey(probeKey("shell.bell")));
  // The dot's box must lie wholly inside the bell's box.
  EXPECT_TRUE(dot.left >= bell.left && dot.right <= bell.right && dot.top >= bell.top && dot.bottom <= bell.bottom)
      << "the dot sits on the bell";
  services->notifications->unreadCount.set(0);
  settle();
  EXPECT_FALSE(has(bellDot));

  // An available update shows only the gear's dot, and setting it back to nullopt hides the dot
  // again.
  services->updates->available.set(AppUpdate{.version = "1.2.0", .url = "https://example.test/q.msi"});
  settle();
  EXPECT_TRUE(has(gearDot));
  EXPECT_FALSE(has(bellDot));
  services->updates->available.set(std::nullopt);
  settle();
  EXPECT_FALSE(has(gearDot));
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellActionsTest, ::testing::Values(Look::compact, Look::wide),
                         [](const auto& info) { return lookName(info.param); });

// --- what the page is told ---------------------------------------------------------------

struct InsetCase {
  const char* name;
  Look look;
  std::string language;
  // What the page hears: the bars' heights over the window's insets, the
  // start inset taken as padding.
  EdgeInsets seen;
  // Where the page's box stands across (top and bottom unused).
  Rect box;
};

void PrintTo(const InsetCase& c, std::ostream* out) { *out << c.name; }

class ShellInsetTest : public BaseContainerTest, public ::testing::WithParamInterface<InsetCase> {};

// The window's safe insets are 10, 20, 5, 30 (left, top, right, bottom).
TEST_P(ShellInsetTest, APageIsPaddedByTheStartInsetAndHearsTheBars) {
  language = GetParam().language;
  use(GetParam().look);
  // Compact, the page hears the top bar's 64 and the tab bar's 96, which includes the mini player,
  // on top of the insets. The start inset of 10 becomes padding outside the page box, so the page
  // hears 0 there.
  tester.setPadding(EdgeInsets{.left = 10, .top = 20, .right = 5, .bottom = 30});
  open("/search");
  Node& page = tester.findOne(pageOf("/search"));
  EXPECT_EQ(MediaQuery::paddingOf(page), GetParam().seen);
  // The page itself starts beside the side bar (at the window's inset in
  // the compact layout).
  const Rect box = tester.rectOf(pageOf("/search"));
  EXPECT_DOUBLE_EQ(box.left, GetParam().box.left);
  EXPECT_DOUBLE_EQ(box.right, GetParam().box.right);
}

// Right to left, the start side is the right. The inset of 5 and the side bar's 264 put the box's
// right edge at the width minus 269, and the page hears the left 10 instead.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShellInsetTest,
    ::testing::Values(
        // The top bar (64) and the tab bar with the mini player (96) over the window's insets.
        InsetCase{"compact", Look::compact, "en", EdgeInsets{.top = 20 + 64, .right = 5, .bottom = 30 + 96},
                  Rect{10, 0, testing::kCompactWindow.width, 0}},
        // 24 above a page that shows the mini player; the mini player below the page.
        InsetCase{"wide", Look::wide, "en", EdgeInsets{.top = 20 + 24, .right = 5, .bottom = 30},
                  Rect{10 + 264, 0, testing::kWideWindow.width, 0}},
        InsetCase{"wide_rtl", Look::wide, "ar", EdgeInsets{.left = 10, .top = 20 + 24, .bottom = 30},
                  Rect{0, 0, testing::kWideWindow.width - 5 - 264, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseContainerTest, RightToLeftTheSideBarAndTheTopBarAreMirrored) {
  language = "ar";
  open("/station/7");
  const double width = testing::kCompactWindow.width;
  // In Arabic the app icon and the back button sit in the right half, and the settings button sits
  // in the left half.
  EXPECT_GT(tester.rectOf(find::byKey(probeKey("shell.app_icon"))).left, width / 2);
  EXPECT_GT(tester.rectOf(find::byKey(probeKey("shell.back"))).left, width / 2);
  EXPECT_LT(tester.rectOf(find::byKey(probeKey("shell.settings"))).right, width / 2);

  use(Look::wide);
  settle();
  const Rect side = tester.rectOf(find::byKey(probeKey("shell.side_bar")));
  // The wide side bar sits 12 from the right edge and is 240 wide.
  EXPECT_NEAR(side.right, testing::kWideWindow.width - 12, 0.5);
  EXPECT_NEAR(side.right - side.left, 240, 0.5);
}

}  // namespace
}  // namespace quibs
