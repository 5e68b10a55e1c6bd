/*
 * Exercises the app's navigation helpers against a router built from one shell route with four
 * content pages, plus a root route that only redirects to /feed. Each test opens the router at a
 * path with openPath and keeps it in the fixture so that location() and stack() can be read. It
 * finds a page's BuildContext by the text its builder draws, calls goBack, goContent or
 * currentLocation from that context, and pumps frames until settled. Only then does it check the
 * location, the stack depth and what is on screen. One test also expects a push made from inside a
 * sheet and a dialog to close both of them first.
 */
#include "kit/navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/screen_test.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

// Each page shows which route it is.
RouteViewBuilder page(std::string path) {
  // The path is captured by value, so each builder keeps its own copy after page returns.
  // /station/:id is built with page("/station"), so its text never carries the id.
  return [path](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "page " + path}; };
}

// A shell with its own navigator around the app's kind of pages, as the
// app's table has them.
std::vector<RouteBase> routes() {
  // The shell builder returns the child unchanged, so the shell adds no view of its own. The route
  // for "/" has only a redirect, which sends the bare root to /feed.
  return {ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                     .routes = {GoRoute{.path = "/feed", .builder = page("/feed")},
                                GoRoute{.path = "/settings", .builder = page("/settings")},
                                GoRoute{.path = "/station/:id", .builder = page("/station")},
                                GoRoute{.path = "/quib/edit", .builder = page("/quib/edit")}}},
          GoRoute{.path = "/", .redirect = [](BuildContext&, const RouterState&) { return std::string("/feed"); }}};
}

class NavigationTest : public testing::ScreenTest {
 protected:
  NavigationTest() { tester.setWindowSize(testing::kWideWindow); }

  // findOne makes a missing or doubled text fail the lookup. The returned context is where a
  // helper resolves its navigator from.
  BuildContext& contextOf(const std::string& text) { return tester.findOne(find::text(text)); }
  std::string location() const { return router->location().toString(); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }

  // This stays null until a test calls openPath. location() dereferences it, so it may only be
  // called after that.
  std::shared_ptr<Router> router;
};

// With /settings as the only page there is nothing to pop. The test expects goBack to replace the
// location with /feed and leave one entry, not an empty stack.
TEST_F(NavigationTest, GoBackOnTheOnlyPageReplacesTheLocationWithTheFeed) {
  router = openPath(routes(), "/settings");
  goBack(contextOf("page /settings"));
  tester.pumpAndSettle();
  EXPECT_EQ(location(), "/feed");
  EXPECT_TRUE(shows("page /feed"));
  EXPECT_EQ(router->stack().size(), 1u);
}

// Trace: /feed has 1 entry, pushing /station/7 gives 2, and pushing /settings gives 3. A further
// goContent to the location already shown must leave 3. The two backs then unwind in reverse
// order.
TEST_F(NavigationTest, TwoPushesStackTwoPagesAndTwoBacksReturnToTheFirst) {
  router = openPath(routes(), "/feed");
  goContent(contextOf("page /feed"), "/station/7");
  tester.pumpAndSettle();
  goContent(contextOf("page /station"), "/settings");
  tester.pumpAndSettle();
  EXPECT_EQ(location(), "/settings");
  EXPECT_EQ(router->stack().size(), 3u);
  goContent(contextOf("page /settings"), "/settings");
  tester.pumpAndSettle();
  EXPECT_EQ(router->stack().size(), 3u) << "the page shown is not stacked over itself";

  goBack(contextOf("page /settings"));
  tester.pumpAndSettle();
  EXPECT_EQ(location(), "/station/7");
  goBack(contextOf("page /station"));
  tester.pumpAndSettle();
  EXPECT_EQ(location(), "/feed");
  EXPECT_TRUE(shows("page /feed"));
}

// extra is compared map to map against the original Value, so the test expects goContent to hand
// the object to RouterState unchanged.
TEST_F(NavigationTest, GoContentHandsTheExtraObjectToTheRouteAsItIs) {
  router = openPath(routes(), "/feed");
  const engine::Value quib = engine::Value::map({{"id", "q1"}});
  goContent(contextOf("page /feed"), "/quib/edit", quib);
  tester.pumpAndSettle();
  ASSERT_TRUE(router->state().extra.isMap());
  EXPECT_EQ(router->state().extra.asMap(), quib.asMap()) << "the same map, not a copy";
}

// Sheets and dialogs lie above the shell: a page opened from inside one
// would open beneath them, unseen. They close first, then the page shows.
TEST_F(NavigationTest, GoContentFromASheetClosesTheSheetsThenThePageShowsOnTop) {
  router = openPath(routes(), "/feed");
  // NavigatorScope::root puts the sheet on the root navigator, above the shell's own one. The
  // dialog is opened from the sheet's context, so both modals stack over the page.
  auto sheet = showModalBottomSheet(
      contextOf("page /feed"), [](BuildContext&) -> ViewRef { return Text{.text = "in the sheet"}; },
      BottomSheetOptions{.navigator = NavigatorScope::root});
  tester.pumpAndSettle();
  auto dialog =
      showDialog(contextOf("in the sheet"), [](BuildContext&) -> ViewRef { return Text{.text = "in the dialog"}; });
  tester.pumpAndSettle();

  goContent(contextOf("in the dialog"), "/station/7");
  tester.pumpAndSettle();
  EXPECT_FALSE(shows("in the dialog"));
  EXPECT_FALSE(shows("in the sheet"));
  EXPECT_TRUE(sheet.isCompleted());
  EXPECT_TRUE(dialog.isCompleted());
  EXPECT_EQ(location(), "/station/7");
  // Hit-testing at the page's centre and finding its render box shows that the page is topmost,
  // not merely present. A closed modal that still caught pointers would fail this.
  EXPECT_TRUE(tester.binding()
                  .gestures()
                  .hitTest(tester.centerOf(find::text("page /station")))
                  .contains(tester.renderBoxOf(find::text("page /station"))))
      << "the page on top";
  // The two entries are /feed, which lay under the sheet, and /station/7. The closed sheet and
  // dialog are expected to add none.
  EXPECT_EQ(router->stack().size(), 2u) << "pushed over the page below the sheet";
}

TEST_F(NavigationTest, GoBackPopsAPushedPage) {
  router = openPath(routes(), "/feed");
  goContent(contextOf("page /feed"), "/settings");
  tester.pumpAndSettle();
  EXPECT_TRUE(router->canPop());
  goBack(contextOf("page /settings"));
  tester.pumpAndSettle();
  EXPECT_EQ(location(), "/feed");
}

TEST_F(NavigationTest, CurrentLocationGivesThePathAndQuery) {
  router = openPath(routes(), "/feed");
  goContent(contextOf("page /feed"), "/station/9?name=Night+owls");
  tester.pumpAndSettle();
  const std::optional<Uri> at = currentLocation(contextOf("page /station"));
  ASSERT_TRUE(at);
  EXPECT_EQ(at->path, "/station/9");
  EXPECT_EQ(at->queryParameter("name"), "Night owls");
}

TEST_F(NavigationTest, CurrentLocationOutsideTheRouterIsNone) {
  // show mounts a view with no router above it, so currentLocation has nothing to read and is
  // expected to return nullopt.
  show(Text{.text = "alone"});
  EXPECT_EQ(currentLocation(contextOf("alone")), std::nullopt);
}

TEST_F(NavigationTest, TheRootNavigatorKeyReachesTheRoutersRootNavigator) {
  // This is read before openPath: with nothing mounted, currentState() is null. The same key
  // object is expected both before and after mounting.
  EXPECT_EQ(rootNavigatorKey().currentState(), nullptr) << "nothing mounted yet";
  router = openPath(routes(), "/feed");
  NavigatorState* root = rootNavigatorKey().currentState();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, &Navigator::of(contextOf("page /feed"), NavigatorScope::root));
  // Without a scope, Navigator::of finds the nearest navigator, which is the shell's. It differs
  // from the root one, which is why the sheet test asks for NavigatorScope::root.
  EXPECT_NE(root, &Navigator::of(contextOf("page /feed"))) << "the shell has a navigator of its own";
  EXPECT_EQ(&rootNavigatorKey(), &rootNavigatorKey()) << "one key for the whole run";
}

}  // namespace
}  // namespace quibs
