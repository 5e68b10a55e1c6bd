/*
 * Tests SemanticsTree only through apply: each case builds updates with the node and updateOf
 * helpers, applies them in order to one tree, and checks the returned Changes (per-node change
 * bits, old states, removed ids, focus moves) along with the tree's queries parentOf,
 * indexInParent, find, size, focused and hitTest. State carries from one apply to the next within
 * a test, so each later step relies on the tree the earlier steps left.
 */
#include "engine/embedder/semantics_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Sets only id, children and rect, and every other field keeps SemanticsNode's default, so two
// calls with equal arguments give equal nodes; the default rect is 100 by 100 at the origin.
SemanticsNode node(std::int32_t id, std::vector<std::int32_t> children = {},
                   Rect rect = Rect::fromLTWH(0, 0, 100, 100)) {
  SemanticsNode n;
  n.id = id;
  n.children = std::move(children);
  n.rect = rect;
  return n;
}

// Other fields of the update keep their defaults, so no announcements are sent.
SemanticsUpdate updateOf(std::vector<SemanticsNode> nodes, std::vector<std::int32_t> removed = {}) {
  SemanticsUpdate update;
  update.nodes = std::move(nodes);
  update.removed = std::move(removed);
  return update;
}

// Removed ids are checked by membership because the tests don't rely on their order.
bool has(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(SemanticsTreeTest, KeepsParentsAndPlacesAcrossUpdates) {
  SemanticsTree tree;
  // The first update builds the whole tree: 0 is the root with children 1 and 2, and 3 sits under
  // 2, so 3's parent is 2 and 2 is at index 1 in 0's children.
  SemanticsTree::Changes first = tree.apply(updateOf({node(0, {1, 2}), node(1), node(2, {3}), node(3)}));
  ASSERT_EQ(first.nodes.size(), 4u);
  EXPECT_TRUE(first.nodes[0].what & SemanticsTree::kNodeAdded);
  EXPECT_EQ(tree.parentOf(3), 2);
  EXPECT_EQ(tree.indexInParent(2), 1);
  // The root has no parent, so parentOf(0) converts to false.
  EXPECT_FALSE(tree.parentOf(0));

  // 3 moves from 2 to 1 in one update: 2 listed before 1 or after, it stays.
  tree.apply(updateOf({node(2), node(1, {3})}));
  EXPECT_EQ(tree.parentOf(3), 1);
  // Listing 1 first and 2 second gives the opposite move, so the parent comes from the children
  // lists and not from the order nodes appear in the update.
  tree.apply(updateOf({node(1), node(2, {3})}));
  EXPECT_EQ(tree.parentOf(3), 2);
  // Moves add and drop nothing, so all four nodes are still there.
  EXPECT_EQ(tree.size(), 4u);
}

TEST(SemanticsTreeTest, ReportsOnlyWhatChanged) {
  SemanticsTree tree;
  SemanticsNode button = node(1);
  button.role = SemanticsRole::button;
  button.name = "Play";
  tree.apply(updateOf({node(0, {1}), button}));

  // Applying a node equal to the stored one returns Changes whose empty() is true.
  EXPECT_TRUE(tree.apply(updateOf({button})).empty()) << "the same node again changes nothing";

  struct Case {
    const char* what;
    void (*edit)(SemanticsNode&);
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"name", [](SemanticsNode& n) { n.name = "Pause"; }, SemanticsTree::kNameChanged},
      {"value", [](SemanticsNode& n) { n.value = "0:05"; }, SemanticsTree::kValueChanged},
      {"range", [](SemanticsNode& n) { n.range.current = 5; }, SemanticsTree::kRangeChanged},
      {"states", [](SemanticsNode& n) { n.states |= kSemanticsChecked; }, SemanticsTree::kStatesChanged},
      {"actions", [](SemanticsNode& n) { n.actions |= kSemanticsPress; }, SemanticsTree::kActionsChanged},
      {"rect", [](SemanticsNode& n) { n.rect.left += 1; }, SemanticsTree::kRectChanged},
      {"selection", [](SemanticsNode& n) { n.selectionBase = 2; }, SemanticsTree::kSelectionChanged},
  };
  // Each case starts from the tree's current copy of node 1, so edits pile up across the cases,
  // yet each update differs from the stored node in one field only and the expected bit is that
  // field's alone.
  for (const Case& c : cases) {
    SemanticsNode edited = *tree.find(1);
    const std::uint32_t statesBefore = edited.states;
    c.edit(edited);
    SemanticsTree::Changes changes = tree.apply(updateOf({edited}));
    ASSERT_EQ(changes.nodes.size(), 1u) << c.what;
    EXPECT_EQ(changes.nodes[0].what, c.expected) << c.what;
    // oldStates holds the states from before the update; in the states case that value still lacks
    // kSemanticsChecked.
    EXPECT_EQ(changes.nodes[0].oldStates, statesBefore) << c.what;
  }
}

TEST(SemanticsTreeTest, RemovingANodeRemovesItsDescendants) {
  SemanticsTree tree;
  tree.apply(updateOf({node(0, {1, 4}), node(1, {2}), node(2, {3}), node(3), node(4)}));
  // Removing 1 while the root now lists only 4 reaches 2 and 3 through 1's children, which leaves
  // 0 and 4.
  SemanticsTree::Changes changes = tree.apply(updateOf({node(0, {4})}, {1}));
  EXPECT_TRUE(has(changes.removed, 1) && has(changes.removed, 2) && has(changes.removed, 3));
  EXPECT_EQ(tree.find(3), nullptr);
  EXPECT_NE(tree.find(4), nullptr);
  EXPECT_EQ(tree.size(), 2u);

  // A child that moved to a kept node in the same update is not removed
  // with its old parent.
  tree.apply(updateOf({node(0, {4, 5}), node(5, {6}), node(6)}));
  // 6 is moved under 4 in the same update that removes its old parent 5, so it survives.
  changes = tree.apply(updateOf({node(4, {6})}, {5}));
  EXPECT_TRUE(has(changes.removed, 5));
  EXPECT_FALSE(has(changes.removed, 6));
  EXPECT_EQ(tree.parentOf(6), 4);
}

TEST(SemanticsTreeTest, FollowsTheFocus) {
  SemanticsTree tree;
  SemanticsNode a = node(1);
  SemanticsNode b = node(2);
  a.states = kSemanticsFocusable | kSemanticsFocused;
  b.states = kSemanticsFocusable;
  SemanticsTree::Changes changes = tree.apply(updateOf({node(0, {1, 2}), a, b}));
  // focusMovedTo names the node whose states gained kSemanticsFocused.
  EXPECT_EQ(changes.focusMovedTo, 1);

  a.states = kSemanticsFocusable;
  b.states = kSemanticsFocusable | kSemanticsFocused;
  changes = tree.apply(updateOf({a, b}));
  EXPECT_EQ(changes.focusMovedTo, 2);
  EXPECT_EQ(tree.focused(), 2);

  // Reapplying a unchanged leaves the focus on 2, so focusMovedTo converts to false.
  EXPECT_FALSE(tree.apply(updateOf({a})).focusMovedTo) << "focus stays where it was";

  changes = tree.apply(updateOf({node(0, {1})}, {2}));
  // -1 marks focus lost because the focused node was removed.
  EXPECT_EQ(changes.focusMovedTo, -1) << "the focused node went away";
}

TEST(SemanticsTreeTest, HitTestFindsTheDeepestTopmostNode) {
  SemanticsTree tree;
  // The root is 200 square; 1 covers 0 to 100 and its child 3 covers 10 to 30; 2 covers 50 to 150
  // and overlaps 1 between 50 and 100. 3 is listed after 2 but belongs to 1.
  tree.apply(updateOf({node(0, {1, 2}, Rect::fromLTWH(0, 0, 200, 200)), node(1, {3}, Rect::fromLTWH(0, 0, 100, 100)),
                       node(3, {}, Rect::fromLTWH(10, 10, 20, 20)), node(2, {}, Rect::fromLTWH(50, 50, 100, 100))}));
  struct Case {
    Offset point;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {{15, 15}, 3},   // inside 1's child
      {{60, 60}, 2},   // 1 and 2 overlap: the later sibling is on top
      {{5, 90}, 1},    // 1 only
      {{190, 10}, 0},  // the root only
      {{250, 10}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(tree.hitTest(c.point), c.expected) << c.point.x << "," << c.point.y;
}

}  // namespace
}  // namespace engine
