// The navigator: pushing and popping with results, nested navigators and
// their keys, pop-if-allowed, replacing, popping back to the first route,
// and navigators built from pages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page_route.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// A page: a coloured box (hit all over) with a label.
ViewRef page(std::string label) {
  return ColoredBox{.color = Color(0xFFFFFFFF), .child = Text{.text = std::move(label)}};
}

// Lets a test give its own transition duration; the route is named after its label.
std::shared_ptr<PageRoute> pageRoute(std::string label, engine::Duration transition = kPageTransitionDuration) {
  return PageRoute::make([label](BuildContext&) { return page(label); }, transition, RouteSettings{.name = label});
}

// Whether the text is on screen and reachable by a pointer at its centre.
bool shown(const ViewTester& tester, const std::string& text) {
  const Finder finder = find::text(text);
  // More than one match, as while two copies are in the tree, counts as not shown.
  if (tester.count(finder) != 1) return false;
  RenderBox& box = tester.renderBoxOf(finder);
  const HitTestResult hits = tester.binding().gestures().hitTest(tester.centerOf(finder));
  return hits.contains(box);
}

// Fails the test when the future has not completed, and then returns nullopt instead of reading
// the value.
template <class T>
std::optional<T> resultOf(const engine::Future<std::optional<T>>& future) {
  EXPECT_TRUE(future.isCompleted());
  return future.isCompleted() ? future.value() : std::nullopt;
}

// A root navigator whose first page holds a nested navigator 40 pixels in.
struct Nested {
  NavigatorKey root;
  NavigatorKey inner;
  BuildContext* innerHome = nullptr;

  ViewRef view() {
    // The 40-pixel padding on every side offsets the nested navigator, so its pages start at x 40
    // while pages on the root start at 0.
    return Navigator{.home = Padding{.padding = EdgeInsets::all(40),
                                     .child = Navigator{.home = Builder{.builder =
                                                                            [this](BuildContext& context) {
                                                                              // Set when the nested home page builds; tests use it
                                                                              // to reach both navigators.
                                                                              innerHome = &context;
                                                                              return page("inner home");
                                                                            }},
                                                        .key = inner}},
                     .key = root};
  }
};

TEST(NavigatorTest, PushesAndPopsWithResultsThroughNestedNavigators) {
  ViewTester tester;
  Nested app;
  tester.pumpView(app.view());
  ASSERT_NE(app.innerHome, nullptr);
  // Without a scope, Navigator::of finds the nearest navigator; NavigatorScope::root finds the
  // outermost one.
  NavigatorState& inner = Navigator::of(*app.innerHome);
  NavigatorState& root = Navigator::of(*app.innerHome, NavigatorScope::root);
  EXPECT_EQ(&inner, app.inner.currentState());
  EXPECT_EQ(&root, app.root.currentState());
  // A navigator's own context finds that navigator, not the one around it.
  EXPECT_EQ(&Navigator::of(*app.root.currentContext()), &root) << "a navigator's own context finds it";
  EXPECT_EQ(&Navigator::of(*app.inner.currentContext(), NavigatorScope::root), &root);
  // The nested navigator holds only its home, so there is nothing to pop.
  EXPECT_FALSE(inner.canPop());

  auto detail = inner.push<std::string>(pageRoute("detail"));
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "detail"));
  EXPECT_FALSE(shown(tester, "inner home")) << "an opaque page hides the one below";
  EXPECT_TRUE(inner.canPop());
  EXPECT_EQ(tester.rectOf(find::text("detail")).left, 40) << "pushed inside the nested navigator";

  // Pushed on the root, the page covers the whole window, including the nested navigator.
  auto over = root.push<int>(pageRoute("over everything"));
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "over everything"));
  EXPECT_EQ(tester.rectOf(find::text("over everything")).left, 0);

  // Popping the root with 7 completes over's future with 7 and leaves the nested navigator's
  // detail page open.
  root.pop(7);
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(over), 7);
  EXPECT_TRUE(shown(tester, "detail")) << "the nested navigator kept its page";
  EXPECT_FALSE(detail.isCompleted());

  inner.pop("done");
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(detail), "done");
  EXPECT_TRUE(shown(tester, "inner home"));
  EXPECT_EQ(tester.count(find::text("detail")), 0u) << "the popped page is gone";
}

TEST(NavigatorTest, DismissedOrMistypedResultsAreNone) {
  ViewTester tester;
  Nested app;
  tester.pumpView(app.view());
  NavigatorState& inner = *app.inner.currentState();

  auto dismissed = inner.push<bool>(pageRoute("a"));
  tester.pumpAndSettle();
  // A pop without a value completes the future with nothing.
  inner.pop();
  // Pushed right after that pop, without waiting for the pop to settle.
  auto mistyped = inner.push<bool>(pageRoute("b"));
  tester.pumpAndSettle();
  // A string is passed where the route expects a bool, so the future gets no value.
  inner.pop(std::string("yes"));
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(dismissed), std::nullopt);
  EXPECT_EQ(resultOf(mistyped), std::nullopt);
}

TEST(NavigatorTest, ThePageBelowShowsWhileThePushedOneFadesIn) {
  ViewTester tester;
  Nested app;
  tester.pumpView(app.view());
  NavigatorState& inner = *app.inner.currentState();
  auto pushed = inner.push(pageRoute("detail"));
  tester.pump();
  // 100 ms into the transition both pages are built, and the entering page already takes pointers.
  tester.pump(std::chrono::milliseconds(100));
  EXPECT_EQ(tester.count(find::text("inner home")), 1u);
  EXPECT_TRUE(shown(tester, "detail")) << "the entering page takes pointers";
  tester.pumpAndSettle();
  EXPECT_FALSE(shown(tester, "inner home"));

  // While detail is leaving, it stays built but takes no pointers, so the page below is reachable
  // again.
  inner.pop();
  tester.pump();
  tester.pump(std::chrono::milliseconds(100));
  EXPECT_EQ(tester.count(find::text("detail")), 1u) << "still leaving";
  EXPECT_TRUE(shown(tester, "inner home")) << "a leaving page takes no pointers";
  tester.pumpAndSettle();
  EXPECT_EQ(tester.count(find::text("detail")), 0u);
}

// A page under a pushed one is still laid out, but its control gives up
// the focus and Tab reaches only the controls of the page shown, and those
// of the first page again once the pushed one has gone.
TEST(NavigatorTest, TabReachesOnlyTheControlsOfThePageShown) {
  FocusNode homeButton{"home button"}, detailButton{"detail button"};
  ViewTester tester;  // goes before the nodes
  NavigatorKey key;
  auto control = [](FocusNode& node) -> ViewRef {
    return Focus{.focusNode = &node, .child = SizedBox{.width = 40, .height = 40}};
  };
  // The home page holds a single focusable control.
  tester.pumpView(Navigator{.home = control(homeButton), .key = key});
  // Presses Tab twice, recording the focus after each. With only one control reachable, both
  // entries name that control.
  auto reached = [&] {
    std::vector<std::string> labels;
    for (int i = 0; i < 2; ++i) {
      tester.sendKey(Keys::tab);
      labels.push_back(FocusManager::instance().primaryFocus()->debugLabel());
    }
    return labels;
  };
  EXPECT_EQ(reached(), (std::vector<std::string>{"home button", "home button"}));
  (void)key.currentState()->push(
      PageRoute::make([&](BuildContext&) { return control(detailButton); }, kPageTransitionDuration));
  tester.pumpAndSettle();
  // Once the page is covered, its control loses focus.
  EXPECT_FALSE(homeButton.hasFocus()) << "keys no longer go to the covered page";
  EXPECT_EQ(reached(), (std::vector<std::string>{"detail button", "detail button"}));
  key.currentState()->pop();
  tester.pumpAndSettle();
  // After the pop, Tab reaches the home control again.
  EXPECT_EQ(reached(), (std::vector<std::string>{"home button", "home button"}));
}

TEST(NavigatorTest, MaybePopLeavesTheFirstRouteToTheCaller) {
  ViewTester tester;
  Nested app;
  tester.pumpView(app.view());
  NavigatorState& inner = *app.inner.currentState();
  // maybePop returns false on the first route and leaves the decision to the caller.
  EXPECT_FALSE(inner.maybePop()) << "the first route bubbles";
  // A plain pop on the first route does nothing, so the home page stays.
  inner.pop();
  tester.pumpAndSettle();
  EXPECT_TRUE(shown(tester, "inner home")) << "pop never empties a navigator";

  auto pushed = inner.push<int>(pageRoute("detail"));
  tester.pumpAndSettle();
  // With a route above home, maybePop pops it, returns true and completes its future with 1.
  EXPECT_TRUE(inner.maybePop(1));
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(pushed), 1);
  EXPECT_FALSE(inner.canPop());
}

TEST(NavigatorTest, ReplacesAndPopsBackToTheFirstRoute) {
  ViewTester tester;
  Nested app;
  tester.pumpView(app.view());
  NavigatorState& inner = *app.inner.currentState();
  auto a = inner.push<int>(pageRoute("a"));
  tester.pumpAndSettle();
  // The replaced route's future gets 1 once the replacement has entered. b takes a's place, so two
  // routes remain: home and b.
  auto b = inner.pushReplacement<int>(pageRoute("b"), 1);
  tester.pump();
  tester.pump(std::chrono::milliseconds(100));
  EXPECT_EQ(tester.count(find::text("a")), 1u) << "the replaced page stays until the new one has entered";
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(a), 1);
  EXPECT_EQ(tester.count(find::text("a")), 0u);
  EXPECT_EQ(inner.activeRoutes().size(), 2u);

  auto c = inner.push<int>(pageRoute("c"));
  tester.pumpAndSettle();
  // popUntil pops routes until the predicate holds, here on the first route; b and c are popped
  // without values.
  inner.popUntil([](const Route& route) { return route.isFirst(); });
  tester.pumpAndSettle();
  EXPECT_EQ(resultOf(b), std::nullopt);
  EXPECT_EQ(resultOf(c), std::nullopt);
  EXPECT_TRUE(shown(tester, "inner home"));
  EXPECT_FALSE(inner.canPop());
}

}  // namespace
}  // namespace toolkit
