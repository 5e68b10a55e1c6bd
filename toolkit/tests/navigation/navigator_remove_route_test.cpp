// Taking a route out of a navigator at once, from anywhere in its stack:
// it completes with no result, without a transition, and a page's route
// takes the routes pushed over it along.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page.h"
#include "toolkit/navigation/page_route.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// A white box with a label, so a page can be found by its text.
ViewRef page(std::string label) {
  return ColoredBox{.color = Color(0xFFFFFFFF), .child = Text{.text = std::move(label)}};
}

// A page route with the standard transition, named after its label.
std::shared_ptr<PageRoute> pageRoute(std::string label) {
  return PageRoute::make([label](BuildContext&) { return page(label); }, kPageTransitionDuration,
                         RouteSettings{.name = label});
}

class RemoveRouteTest : public ::testing::Test {
 protected:
  // Each test starts with a navigator whose only route is the home page; key gives access to its
  // state.
  RemoveRouteTest() { tester.pumpView(Navigator{.home = page("home"), .key = key}); }
  NavigatorState& navigator() { return *key.currentState(); }
  // True when the text is in the tree, whether or not it can be reached by a pointer.
  bool built(const std::string& text) const { return tester.exists(find::text(text)); }

  ViewTester tester;
  NavigatorKey key;
};

TEST_F(RemoveRouteTest, ARouteUnderTheTopGoesAtOnceWithNoResult) {
  auto middle = pageRoute("middle");
  auto middleResult = navigator().push<std::string>(middle);
  tester.pumpAndSettle();
  auto top = navigator().push<std::string>(pageRoute("top"));
  tester.pumpAndSettle();

  // Removing a route below the top completes its future with no value and drops it from the active
  // routes, leaving home and top.
  navigator().removeRoute(*middle);
  tester.runUntilIdle();  // results arrive as microtasks
  EXPECT_TRUE(middleResult.isCompleted());
  EXPECT_EQ(middleResult.value(), std::nullopt);
  EXPECT_FALSE(navigator().isActiveRoute(*middle));
  EXPECT_EQ(navigator().activeRoutes().size(), 2u);
  // The next frame rebuilds without the middle page; top is left in place and its future stays
  // open.
  tester.pump();
  EXPECT_FALSE(built("middle"));
  EXPECT_TRUE(built("top"));
  EXPECT_FALSE(top.isCompleted());

  // Popping the top now shows the first route again.
  navigator().pop(std::string("done"));
  tester.pumpAndSettle();
  EXPECT_TRUE(built("home"));
  EXPECT_EQ(top.value(), "done");
}

TEST_F(RemoveRouteTest, TheTopRouteGoesWithoutATransition) {
  auto top = pageRoute("top");
  auto result = navigator().push<std::string>(top);
  tester.pumpAndSettle();
  // Removing the top route plays no exit transition, so a single pump already shows home.
  navigator().removeRoute(*top);
  tester.runUntilIdle();
  EXPECT_TRUE(result.isCompleted());
  // The next frame already shows what lay below.
  tester.pump();
  EXPECT_FALSE(built("top"));
  EXPECT_TRUE(built("home"));
  // Only home remains, and the first route cannot be popped.
  EXPECT_FALSE(navigator().canPop());
}

TEST_F(RemoveRouteTest, ARouteStillEnteringCanGo) {
  auto top = pageRoute("top");
  auto result = navigator().push<std::string>(top);
  tester.pump();  // half-way in
  // A route can be removed in the middle of its entrance; its future still completes and the
  // settled tree shows only home.
  navigator().removeRoute(*top);
  tester.runUntilIdle();
  EXPECT_TRUE(result.isCompleted());
  tester.pumpAndSettle();
  EXPECT_FALSE(built("top"));
  EXPECT_TRUE(built("home"));
}

TEST_F(RemoveRouteTest, ARouteOfAnotherNavigatorIsLeftAlone) {
  auto stranger = pageRoute("stranger");
  // The route was never pushed here, so removeRoute ignores it: one route remains and the
  // stranger's future stays open.
  navigator().removeRoute(*stranger);
  EXPECT_EQ(navigator().activeRoutes().size(), 1u);
  EXPECT_FALSE(stranger->isCompleted());
}

TEST(RemoveRouteFromPagesTest, APagesRouteTakesTheRoutesPushedOverItAlong) {
  ViewTester tester;
  NavigatorKey key;
  // Two pages without transitions, with b on top; onPopPage accepts every pop.
  const std::vector<Page> pages = {Page::noTransition(page("a"), "a"), Page::noTransition(page("b"), "b")};
  tester.pumpView(
      Navigator{.pages = pages, .onPopPage = [](const Page&, const std::any&) { return true; }, .key = key});
  NavigatorState& navigator = *key.currentState();
  // Before the push, the current route is page b's route.
  Route* pageB = navigator.currentRoute();
  ASSERT_NE(pageB, nullptr);
  auto over = navigator.push<std::string>(pageRoute("over b"));
  tester.pumpAndSettle();

  // Removing page b's route also removes "over b", which was pushed above it, and completes its
  // future; only page a's route remains.
  navigator.removeRoute(*pageB);
  tester.runUntilIdle();
  EXPECT_TRUE(over.isCompleted());
  EXPECT_EQ(navigator.activeRoutes().size(), 1u);
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("a")));
}

}  // namespace
}  // namespace toolkit
