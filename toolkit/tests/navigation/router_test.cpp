// The router: matching order, parameters, query and extra, chained
// redirects, the error page, a shell that stays while its pages change,
// go versus push, the location after each, and a router that outlives
// rebuilds of the app above it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/navigation/path_pattern.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// How often each labelled view's state was made (a fresh state = a fresh page).
using Births = std::map<std::string, int>;

// A page that shows its label, counts each creation of its state under that label, and hands out
// its BuildContext through `context`.
struct Labelled : StatefulView {
  std::string label;
  Births* births = nullptr;
  BuildContext** context = nullptr;
  std::shared_ptr<ViewStateBase> createState() const;
};

class LabelledState final : public ViewState<Labelled> {
 public:
  ViewRef build(BuildContext& context) override {
    // Written on every build, so Fixture::page holds the context of the Labelled most recently
    // built. Tests use it for Navigator::of and showDialog.
    if (view().context) *view().context = &context;
    return ColoredBox{.color = Color(0xFFFFFFFF), .child = Text{.text = view().label}};
  }

 protected:
  void initState() override {
    // initState runs once per state object, so births count fresh pages, not rebuilds.
    if (view().births) ++(*view().births)[view().label];
  }
};

std::shared_ptr<ViewStateBase> Labelled::createState() const { return std::make_shared<LabelledState>(); }

// The shell: a bar showing the location above the page.
struct Frame : StatefulView {
  // The text the bar shows after "at ".
  std::string location;
  Births* births = nullptr;
  ViewRef child;
  std::shared_ptr<ViewStateBase> createState() const;
};

class FrameState final : public ViewState<Frame> {
 public:
  // The page's top is meant to meet the bar's bottom, which TheShellStaysWhilePagesChange checks.
  ViewRef build(BuildContext&) override {
    return Column{.children = {Text{.text = "at " + view().location}, Expanded{.child = view().child}}};
  }

 protected:
  // Dereferences births with no check, so every Frame must be given one.
  void initState() override { ++(*view().births)["shell"]; }
};

std::shared_ptr<ViewStateBase> Frame::createState() const { return std::make_shared<FrameState>(); }

// Holds everything the routes write to. The route lambdas capture this Fixture, so it must outlive
// its router.
struct Fixture {
  Births births;
  BuildContext* page = nullptr;
  bool signedIn = false;
  std::string userName = "alice";
  engine::Value seenExtra;
  std::vector<std::string> redirectsSeen;

  // The page's text is the label followed by its path parameters: "/station/42" shows "station
  // id=42". Without a transition, one frame shows the new page.
  GoRoute plain(std::string path, std::string label) {
    return GoRoute{
        .path = std::move(path), .pageBuilder = [this, label](BuildContext&, const RouterState& state) {
          return Page::noTransition(Labelled{.label = label + describe(state), .births = &births, .context = &page});
        }};
  }
  // Each parameter becomes " name=value", in the map's iteration order; with no parameters the
  // result is empty and the label is unchanged.
  static std::string describe(const RouterState& state) {
    std::string out;
    for (const auto& [name, value] : state.pathParameters) out += " " + name + "=" + value;
    return out;
  }

  std::shared_ptr<Router> makeRouter() {
    // Order matters. "/:username" comes last and takes any single segment not matched earlier, so
    // "/search" and "/signin" must appear before it.
    std::vector<RouteBase> pages = {
        plain("/feed", "feed"),
        plain("/search", "search"),
        plain("/stations", "stations"),
        plain("/station/:id", "station"),
        plain("/station/:id/play", "play"),
        GoRoute{.path = "/stations/edit",
                .pageBuilder =
                    [this](BuildContext&, const RouterState& state) {
                      // Kept so the test can compare the page's extra with the value passed to
                      // go().
                      seenExtra = state.extra;
                      // Shows the "mode" query parameter, or "-" when it is absent.
                      return Page::noTransition(Labelled{.label = "edit " + state.queryParameter("mode").value_or("-"),
                                                         .births = &births,
                                                         .context = &page});
                    }},
        GoRoute{.path = "/profile",
                .redirect = [this](BuildContext&, const RouterState&) -> std::optional<std::string> {
                  // Recorded on each use, so the test can count how many navigations passed
                  // through this redirect.
                  redirectsSeen.push_back("/profile");
                  if (!signedIn) return "/signin";
                  // With an empty userName this yields "/". The top-level "/" route then redirects
                  // again to "/feed", which the chained-redirect test traces.
                  return "/" + userName;
                }},
        plain("/signin", "signin"),
        GoRoute{.path = "/loop",
                .redirect = [](BuildContext&, const RouterState&) { return std::optional<std::string>("/loop2"); }},
        GoRoute{.path = "/loop2",
                .redirect = [](BuildContext&, const RouterState&) { return std::optional<std::string>("/loop"); }},
        plain("/:username", "profile"),
    };
    // Every route in `pages` is shown inside the shell. The top-level "/" redirect and
    // "/info/about" lie outside it, so the about page covers the shell.
    return std::make_shared<Router>(RouterConfig{
        .routes = {ShellRoute{.builder = [this](BuildContext&, const RouterState& state, ViewRef child) -> ViewRef {
                                // The shell gets the whole uri, query included, so its bar reads
                                // "at /search?q=x".
                                return Frame{.location = state.uri.toString(), .births = &births, .child = child};
                              },
                              .routes = pages},
                   GoRoute{.path = "/",
                           .redirect = [](BuildContext&,
                                          const RouterState&) { return std::optional<std::string>("/feed"); }},
                   plain("/info/about", "about")},
        .initialLocation = "/feed"});
  }
};

// Text counts as shown only when exactly one match exists and a hit test at its centre reaches its
// render box. A page hidden under another one therefore does not count.
bool shown(const ViewTester& tester, const std::string& text) {
  const Finder finder = find::text(text);
  if (tester.count(finder) != 1) return false;
  return tester.binding().gestures().hitTest(tester.centerOf(finder)).contains(tester.renderBoxOf(finder));
}

TEST(RouterTest, RoutesAreTriedInOrderAndMatchWholePaths) {
  struct Case {
    const char* location;
    const char* page;     // shown text
    const char* shownAt;  // the location afterwards
  };
  // "/feed/" loses its trailing slash. "/" is redirected to "/feed". "%20" is decoded in the
  // parameter ("a b") but kept in the location.
  const Case cases[] = {
      {"/feed", "feed", "/feed"},
      {"/feed/", "feed", "/feed"},
      {"/search", "search", "/search"},
      {"/alice", "profile username=alice", "/alice"},
      {"/stations", "stations", "/stations"},
      {"/station/42", "station id=42", "/station/42"},
      {"/station/42/play", "play id=42", "/station/42/play"},
      {"/station/a%20b", "station id=a b", "/station/a%20b"},
      {"/", "feed", "/feed"},
      {"/info/about", "about", "/info/about"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh tester and router, so no case sees another's history.
    ViewTester tester;
    Fixture app;
    auto router = app.makeRouter();
    tester.pumpView(RouterView{.router = router});
    router->go(c.location);
    tester.pumpAndSettle();
    EXPECT_TRUE(shown(tester, c.page)) << c.location;
    EXPECT_EQ(router->location().toString(), c.shownAt) << c.location;
  }
}

TEST(PathPatternTest, AFinalStarStandsForTheRestOfThePath) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  const Case cases[] = {
      {"/*", "/search", true},      {"/*", "/no/such/page", true},   {"/*", "/a//b", true},
      {"/*", "/", false},           {"/tag/*", "/tag/5/more", true}, {"/tag/*", "/tag", false},
      {"/tag/*", "/tags/5", false}, {"/:id/*", "/7/x", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathPattern(c.pattern).match(c.path).has_value(), c.matches) << c.pattern << " " << c.path;
  }
  // Parameters before the star are still captured: "/7/x/y" gives id 7.
  EXPECT_EQ(PathPattern("/:id/*").match("/7/x/y")->at("id"), "7");
}

TEST(RouterTest, QueryAndExtraReachThePage) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  engine::Value station = engine::Value::map({{"id", 7}, {"name", "Jazz"}});
  // The extra map goes with the navigation and is handed to the page builder as state.extra.
  router->go("/stations/edit?mode=upload&x=1", station);
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "edit upload"));
  ASSERT_TRUE(app.seenExtra.isMap());
  EXPECT_EQ(app.seenExtra.asMap(), station.asMap()) << "the same map, not a copy";
  EXPECT_EQ(router->state().queryParameter("x"), "1");
  EXPECT_EQ(router->location().toString(), "/stations/edit?mode=upload&x=1");
  // matchedLocation is the path alone; the location keeps the query string.
  EXPECT_EQ(router->state().matchedLocation, "/stations/edit");

  router->go("/search?q=two+words%21");
  tester.pumpAndSettle();
  // "+" decodes to a space and "%21" to "!".
  EXPECT_EQ(router->state().queryParameter("q"), "two words!");
  // A later go() without an extra leaves state.extra null rather than keeping the earlier one.
  EXPECT_TRUE(router->state().extra.isNull());
}

TEST(RouterTest, RedirectsChainOnEveryMatch) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});

  router->go("/profile");
  tester.pumpAndSettle();
  // Not signed in: "/profile" becomes "/signin".
  EXPECT_EQ(router->location().toString(), "/signin");
  EXPECT_TRUE(shown(tester, "signin"));

  app.signedIn = true;
  auto pushed = router->push("/profile");
  tester.pumpAndSettle();
  // Signed in, "/profile" becomes "/alice", which "/:username" then matches.
  EXPECT_EQ(router->location().toString(), "/alice") << "pushes are redirected too";
  // One redirect call per navigation so far: the go and the push.
  EXPECT_EQ(app.redirectsSeen.size(), 2u);

  app.userName = "";
  router->go("/profile");  // → "/" → "/feed"
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/feed");
}

TEST(RouterTest, TheErrorPageShowsWhatMatchedNothing) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});

  // An extra segment after "/station/:id/play" matches no route at all.
  router->go("/station/1/play/more");
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "Page not found"));
  // The error page is drawn outside the shell, so no "at " bar appears.
  EXPECT_EQ(tester.count(find::textContaining("at ")), 0u) << "outside the shell";
  // The location keeps the path that failed instead of reverting.
  EXPECT_EQ(router->location().toString(), "/station/1/play/more");
  EXPECT_TRUE(router->state().error.has_value());

  // "/loop" and "/loop2" redirect to each other; the router stops and shows the error page naming
  // the loop.
  router->go("/loop");
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "Page not found"));
  EXPECT_TRUE(tester.exists(find::textContaining("Redirect loop")));

  // The error page's button leads to "/feed".
  tester.tap(find::text("Go to the start page"));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/feed");
  EXPECT_TRUE(shown(tester, "feed"));
}

TEST(RouterTest, TheShellStaysWhilePagesChange) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  EXPECT_TRUE(shown(tester, "at /feed"));
  for (const char* location : {"/search?q=x", "/stations", "/bob"}) {
    router->go(location);
    tester.pumpAndSettle();
    // Each go() rebuilds the bar with its new location, query included.
    EXPECT_TRUE(shown(tester, std::string("at ") + location)) << "the shell is rebuilt for each location";
  }
  // The shell's state was created once, across all three navigations.
  EXPECT_EQ(app.births["shell"], 1) << "but keeps its state";
  EXPECT_EQ(tester.rectOf(find::text("profile username=bob")).top, tester.rectOf(find::text("at /bob")).bottom)
      << "the page sits inside the shell";
}

TEST(RouterTest, PushStacksInTheShellAndGoReplaces) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  // At the start only "/feed" is on the stack.
  EXPECT_FALSE(router->canPop());

  auto first = router->push<std::string>("/station/1");
  tester.pumpAndSettle();
  auto second = router->push<std::string>("/station/2/play");
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/station/2/play");
  EXPECT_TRUE(shown(tester, "play id=2"));
  EXPECT_TRUE(shown(tester, "at /station/2/play")) << "pushed pages stack inside the shell";
  EXPECT_TRUE(router->canPop());
  // The stack holds the base page and the two pushes.
  ASSERT_EQ(router->stack().size(), 3u);

  // The value given to pop() completes the future of the topmost push.
  router->pop("played");
  tester.pumpAndSettle();
  EXPECT_TRUE(second.isCompleted());
  EXPECT_EQ(second.value(), "played");
  EXPECT_EQ(router->location().toString(), "/station/1");
  EXPECT_TRUE(shown(tester, "station id=1"));

  // Popping from the page itself goes the same way.
  Navigator::of(*app.page).pop("back");
  // app.page is the context of the Labelled built most recently; popping through its Navigator
  // completes the first push with "back".
  tester.pumpAndSettle();
  EXPECT_EQ(first.value(), "back");
  EXPECT_EQ(router->location().toString(), "/feed");
  // The feed page under the pushes was never made again.
  EXPECT_EQ(app.births["feed"], 1) << "the page below kept its state";
  EXPECT_FALSE(router->canPop());

  // A push that go() will discard.
  auto dropped = router->push<std::string>("/stations");
  tester.pumpAndSettle();
  router->go("/search");
  tester.pumpAndSettle();
  EXPECT_TRUE(dropped.isCompleted());
  // go() completes the futures of the pages it drops, with no value, and leaves a single page.
  EXPECT_EQ(dropped.value(), std::nullopt) << "go drops pushed pages";
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_EQ(router->location().toString(), "/search");
  EXPECT_FALSE(router->canPop());
}

TEST(RouterTest, PagesWithoutTransitionChangeInOneFrame) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  router->go("/stations");
  // A single pump is enough, since pages without a transition change within one frame.
  tester.pump();
  EXPECT_TRUE(shown(tester, "stations"));
  // The old page is gone at once rather than fading out.
  EXPECT_EQ(tester.count(find::text("feed")), 0u);
  auto pushed = router->push("/station/3");
  tester.pump();
  EXPECT_TRUE(shown(tester, "station id=3"));
  EXPECT_FALSE(shown(tester, "stations"));
  router->pop();
  tester.pump();
  EXPECT_EQ(tester.count(find::text("station id=3")), 0u);
  EXPECT_TRUE(shown(tester, "stations"));
  // No frame remains scheduled once the pages have changed.
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame()) << "nothing left to animate";
}

TEST(RouterTest, APushOutsideTheShellCoversIt) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  // "/info/about" lies outside the shell, so its page is pushed over the whole shell.
  auto about = router->push("/info/about");
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "about"));
  // The shell's bar is still in the tree but hidden, so the hit test in shown() fails.
  EXPECT_FALSE(shown(tester, "at /feed"));
  router->pop();
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "at /feed"));
  // The shell's state survived being covered and uncovered.
  EXPECT_EQ(app.births["shell"], 1);
}

TEST(RouterTest, PopClosesADialogOnTheRootNavigatorFirst) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  tester.pumpView(RouterView{.router = router});
  auto pushed = router->push("/stations");
  tester.pumpAndSettle();
  // The dialog is opened from the pushed page's context and ends up on the root navigator, which
  // the next check ties to the router's navigatorKey.
  auto dialog =
      showDialog<int>(*app.page, [](BuildContext&) -> ViewRef { return Dialog{.child = Text{.text = "dialog"}}; });
  tester.pumpAndSettle();
  EXPECT_EQ(&Navigator::of(*app.page, NavigatorScope::root), router->navigatorKey().currentState());

  // The first pop closes the dialog and gives it 3; the pushed page stays, and its future is still
  // pending.
  router->pop(3);
  tester.pumpAndSettle();
  EXPECT_EQ(dialog.value(), 3);
  EXPECT_FALSE(pushed.isCompleted());
  EXPECT_EQ(router->location().toString(), "/stations");
  // Only the second pop removes the pushed page.
  router->pop();
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/feed");
}

TEST(RouterTest, TheRouterKeepsItsPlaceWhenTheAppAboveIsRebuilt) {
  ViewTester tester;
  Fixture app;
  auto router = app.makeRouter();
  // Builds the same RouterView under a theme of the given brightness, sharing one router.
  auto appView = [&router](Brightness brightness) {
    return Theme{.data = ThemeData::fallback(brightness), .child = RouterView{.router = router}};
  };
  tester.pumpView(appView(Brightness::light));
  router->go("/stations");
  auto pushed = router->push("/station/9");
  tester.pumpAndSettle();

  // Same view types in the same places, so the tree is updated in place rather than mounted anew.
  tester.pumpView(appView(Brightness::dark));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/station/9");
  // The station page's state was created once, and its push is still pending.
  EXPECT_EQ(app.births["station id=9"], 1) << "rebuilt in place: the page kept its state";
  EXPECT_FALSE(pushed.isCompleted());

  // Mounted anew (another view above): the same location comes back.
  tester.pumpView(ColoredBox{.color = Color(0xFF000000), .child = RouterView{.router = router}});
  // The view above the RouterView has changed type, so the router view is mounted anew. Its
  // location and stack come from the shared router object, so the pushed page can still be popped.
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/station/9");
  EXPECT_TRUE(shown(tester, "station id=9"));
  EXPECT_TRUE(router->canPop());
}

}  // namespace
}  // namespace toolkit
