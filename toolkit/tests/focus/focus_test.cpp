// Focus and keys: key events go to the focused node and up; shortcuts act
// on key-down only or also on repeats; unused keys go on to the binding's
// other handlers; Tab moves the focus in reading order; autofocus; a focus
// that leaves with its view; reading order by lines, mirrored in rtl,
// passing over what is disabled or takes no room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/focus/callback_shortcuts.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

class FocusTest : public ::testing::Test {
 protected:
  // The nodes outlive the views they are given (the tester goes first).
  FocusNode inner{"inner"};
  FocusNode outer{"outer"};
  std::vector<std::string> log;
  ViewTester tester;
};

TEST_F(FocusTest, ShortcutsFireOnDownAndOnRepeatsOnlyWhenAsked) {
  int plays = 0;
  int seeks = 0;
  tester.pumpView(CallbackShortcuts{
      .bindings = {{SingleActivator{.key = Keys::space}, [&] { ++plays; }},
                   {SingleActivator{.key = Keys::arrowRight, .repeats = KeyRepeats::fire}, [&] { ++seeks; }},
                   {SingleActivator{.key = Keys::letter('s'), .modifiers = Modifiers::control}, [&] { ++seeks; }}},
      .child = Focus{.focusNode = &inner, .autofocus = true, .child = SizedBox{}}});
  tester.pump();
  ASSERT_TRUE(inner.hasPrimaryFocus());
  struct Case {
    const char* name;
    KeyPhase phase;
    std::uint32_t key;
    int modifiers;
    bool used;
    int plays;
    int seeks;
  };
  const Case cases[] = {
      {"space down plays", KeyPhase::down, Keys::space, 0, true, 1, 0},
      {"a held space does not", KeyPhase::repeat, Keys::space, 0, false, 1, 0},
      {"space up does not", KeyPhase::up, Keys::space, 0, false, 1, 0},
      {"right down seeks", KeyPhase::down, Keys::arrowRight, 0, true, 1, 1},
      {"a held right seeks again", KeyPhase::repeat, Keys::arrowRight, 0, true, 1, 2},
      {"ctrl+s", KeyPhase::down, Keys::letter('s'), Modifiers::control, true, 1, 3},
      {"s alone is not ctrl+s", KeyPhase::down, Keys::letter('s'), 0, false, 1, 3},
      {"ctrl+shift+s is not ctrl+s", KeyPhase::down, Keys::letter('s'), Modifiers::control | Modifiers::shift, false, 1,
       3},
  };
  for (const Case& c : cases) {
    engine::KeyEvent e;
    e.phase = c.phase;
    e.key = c.key;
    e.modifiers = c.modifiers;
    EXPECT_EQ(tester.sendKeyEvent(e), c.used) << c.name;
    EXPECT_EQ(plays, c.plays) << c.name;
    EXPECT_EQ(seeks, c.seeks) << c.name;
  }
}

TEST_F(FocusTest, KeysGoToTheFocusedNodeThenUpAndThenToOtherHandlers) {
  auto logger = [this](const char* name, KeyEventResult result) {
    return [this, name, result](FocusNode&, const KeyEvent&) {
      log.push_back(name);
      return result;
    };
  };
  std::vector<std::string> unhandled;
  const auto id = tester.binding().addUnhandledKeyHandler([&](const engine::KeyEvent&) {
    unhandled.push_back("binding");
    return true;
  });
  tester.pumpView(Focus{
      .focusNode = &outer,
      .onKeyEvent = logger("outer", KeyEventResult::ignored),
      .child =
          Focus{.focusNode = &inner, .onKeyEvent = logger("inner", KeyEventResult::ignored), .child = SizedBox{}}});
  inner.requestFocus();
  EXPECT_TRUE(inner.hasPrimaryFocus());
  EXPECT_TRUE(outer.hasFocus());
  EXPECT_FALSE(outer.hasPrimaryFocus());
  EXPECT_TRUE(tester.sendKeyDown(Keys::escape));
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(unhandled, (std::vector<std::string>{"binding"}));

  log.clear();
  tester.pumpView(Focus{
      .focusNode = &outer,
      .onKeyEvent = logger("outer", KeyEventResult::ignored),
      .child =
          Focus{.focusNode = &inner, .onKeyEvent = logger("inner", KeyEventResult::handled), .child = SizedBox{}}});
  EXPECT_TRUE(tester.sendKeyDown(Keys::escape));
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  EXPECT_EQ(unhandled.size(), 1u);
  tester.binding().removeUnhandledKeyHandler(id);
}

TEST_F(FocusTest, FocusChangesAreHeardAndLeaveWithTheView) {
  std::vector<bool> heard;
  auto tree = [&](bool withInner) {
    return Focus{.focusNode = &outer,
                 .onFocusChange = [&](bool f) { heard.push_back(f); },
                 .child = withInner ? ViewRef(Focus{.focusNode = &inner, .child = SizedBox{}}) : ViewRef(SizedBox{})};
  };
  tester.pumpView(tree(true));
  inner.requestFocus();
  EXPECT_TRUE(heard.empty());  // told in a microtask
  tester.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  tester.pumpView(tree(false));  // the focused view goes
  EXPECT_FALSE(inner.hasFocus());
  EXPECT_FALSE(inner.isAttached());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  inner.requestFocus();  // detached: remembered until it is back
  EXPECT_FALSE(inner.hasFocus());
  tester.pumpView(tree(true));
  EXPECT_TRUE(inner.hasPrimaryFocus());
}

TEST(FocusTraversal, TabMovesInReadingOrderWithinTheScope) {
  FocusNode a{"a"}, b{"b"}, c{"c"}, outer{"outer"};
  ViewTester tester;  // goes before the nodes
  tester.pumpView(
      Column{.children = {
                 Row{.children = {Focus{.focusNode = &b, .child = SizedBox{.width = 10, .height = 10}},
                                  Focus{.focusNode = &a, .child = SizedBox{.width = 10, .height = 10}}}},
                 Focus{.focusNode = &c, .child = SizedBox{.width = 10, .height = 10}},
                 Focus{.focusNode = &outer, .skipTraversal = true, .child = SizedBox{.width = 10, .height = 10}},
             }});
  EXPECT_TRUE(tester.sendKey(Keys::tab));
  EXPECT_TRUE(b.hasPrimaryFocus());  // the first row's left one
  tester.sendKey(Keys::tab);
  EXPECT_TRUE(a.hasPrimaryFocus());
  tester.sendKey(Keys::tab);
  EXPECT_TRUE(c.hasPrimaryFocus());
  tester.sendKey(Keys::tab);  // "outer" is skipped: round again
  EXPECT_TRUE(b.hasPrimaryFocus());
  tester.sendKey(Keys::tab, Modifiers::shift);
  EXPECT_TRUE(c.hasPrimaryFocus());
}

// Two rows of focusable boxes: the first holds a short box beside a tall
// one (a chip beside a button), a disabled one and one collapsed to no
// width. Tab reads each row in the direction's order, the rows top down.
TEST(FocusTraversal, TabReadsLineByLineInTheDirectionAndPassesOverWhatCannotBeReached) {
  struct Case {
    TextDirection direction;
    // From the start, and from the start backwards.
    std::vector<std::string> forwards;
    std::vector<std::string> backwards;
  };
  const Case cases[] = {
      {TextDirection::ltr, {"short", "tall", "last", "below", "below2", "short"}, {"below2", "below", "last", "tall"}},
      {TextDirection::rtl, {"short", "tall", "last", "below", "below2", "short"}, {"below2", "below", "last", "tall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction == TextDirection::rtl ? "rtl" : "ltr");
    FocusNode shortOne{"short"}, tall{"tall"}, disabled{"disabled"}, collapsed{"collapsed"}, last{"last"};
    FocusNode below{"below"}, below2{"below2"};
    ViewTester tester;  // goes before the nodes
    auto box = [](FocusNode& node, double width, double height, bool enabled = true) -> ViewRef {
      return Focus{.focusNode = &node, .canRequestFocus = enabled, .child = SizedBox{.width = width, .height = height}};
    };
    tester.pumpView(Directionality{
        .textDirection = c.direction,
        .child =
            Column{.children = {Row{.children = {box(shortOne, 10, 10), box(tall, 10, 40), box(disabled, 10, 10, false),
                                                 box(collapsed, 0, 10), box(last, 10, 10)}},
                                Row{.children = {box(below, 10, 10), box(below2, 10, 10)}}}}});
    std::vector<std::string> reached;
    for (std::size_t i = 0; i < c.forwards.size(); ++i) {
      tester.sendKey(Keys::tab);
      reached.push_back(FocusManager::instance().primaryFocus()->debugLabel());
    }
    EXPECT_EQ(reached, c.forwards);
    reached.clear();
    for (std::size_t i = 0; i < c.backwards.size(); ++i) {
      tester.sendKey(Keys::tab, Modifiers::shift);
      reached.push_back(FocusManager::instance().primaryFocus()->debugLabel());
    }
    EXPECT_EQ(reached, c.backwards);
  }
}

// A side column beside a page whose lines fall between the column's: as a
// traversal group the column is read whole before the page, in both
// directions; the page, not a group, still reads line by line.
TEST(FocusTraversal, ATraversalGroupIsReadWholeWhereItStands) {
  for (const TextDirection direction : {TextDirection::ltr, TextDirection::rtl}) {
    SCOPED_TRACE(direction == TextDirection::rtl ? "rtl" : "ltr");
    FocusNode side1{"side1"}, side2{"side2"}, page1{"page1"}, page2{"page2"}, page3{"page3"};
    ViewTester tester;  // goes before the nodes
    auto box = [](FocusNode& node, double height) -> ViewRef {
      return Focus{.focusNode = &node, .child = SizedBox{.width = 10, .height = height}};
    };
    tester.pumpView(Directionality{
        .textDirection = direction,
        .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                     .children = {FocusTraversalGroup{.child = Column{.children = {box(side1, 15), box(side2, 15)}}},
                                  Column{.children = {box(page1, 10), box(page2, 10), box(page3, 10)}}}}});
    std::vector<std::string> reached;
    for (int i = 0; i < 6; ++i) {
      tester.sendKey(Keys::tab);
      reached.push_back(FocusManager::instance().primaryFocus()->debugLabel());
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"side1", "side2", "page1", "page2", "page3", "side1"}));
  }
}

// A node whose view is built anew elsewhere (a page that rebuilds round a
// control) leaves with the focus and comes back without it; when it takes
// the focus again, whoever listens to it now hears that.
TEST_F(FocusTest, ANodeBackFromLeavingWithTheFocusIsHeardTakingItAgain) {
  tester.pumpView(Focus{.focusNode = &inner, .child = SizedBox{}});
  inner.requestFocus();
  tester.pump();
  ASSERT_TRUE(inner.hasPrimaryFocus());
  tester.pumpView(Column{.children = {Focus{.focusNode = &inner, .child = SizedBox{}}}});
  tester.pump();
  EXPECT_FALSE(inner.hasPrimaryFocus());
  std::vector<bool> heard;
  const engine::ListenerHandle listening = inner.addListener([&] { heard.push_back(inner.hasPrimaryFocus()); });
  inner.requestFocus();
  tester.pump();
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(FocusTest, AScopeRemembersItsFocusAndUnfocusGoesToTheScope) {
  FocusScopeNode scope{"scope"};
  tester.pumpView(FocusScope{.node = &scope, .child = Focus{.focusNode = &inner, .child = SizedBox{}}});
  inner.requestFocus();
  EXPECT_EQ(scope.focusedChild(), &inner);
  inner.unfocus();
  EXPECT_TRUE(scope.hasPrimaryFocus());
  EXPECT_FALSE(inner.hasFocus());
  inner.requestFocus();
  FocusManager::instance().rootScope().requestFocus();  // the root gives it back to where it was
  EXPECT_TRUE(inner.hasPrimaryFocus());
}

}  // namespace
}  // namespace toolkit
