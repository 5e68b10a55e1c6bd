// tabWalk(tester): presses Tab until the focus comes round to where the
// first press put it, and lists what each press reached as assistive
// technology names it ("button Play"): the screen's keyboard order. A
// press that reaches a node the semantics tree does not show as focused
// lists "unnamed <focus node>", so a control whose focus is hidden shows
// up in the list. Stops after `limit` presses (a focus that never comes
// round is listed as far as that).
//
// Each press also notes whether the frame shows the focus ring: one ring,
// inside the window, both its tones showing across every side (what keeps
// it from showing, else "").
//
// expectTabReachesEveryControlOnce(tester): the walk meets every enabled
// control the semantics tree shows as focusable, each once (and each
// named, unless allowed), each with its ring showing, and Shift+Tab walks
// the same order back (the same names), each ring showing again; returns
// the names in order.
//
// expectTabShowsEachRingDownThePage(tester): one press for each such
// control meets them in order, each with its ring showing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/testing/focus_ring_probe.h"
#include "toolkit/testing/semantics_probe.h"
#include "toolkit/testing/view_tester.h"

namespace quibs::testing {

inline std::string nameOf(const engine::SemanticsNode& node) {
  return std::string(toolkit::semantics::roleName(node.role)) + " " + node.name;
}

inline std::string focusedName(const toolkit::ViewTester& tester) {
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  if (const engine::SemanticsNode* node = tree.find(tree.focused())) return nameOf(*node);
  const toolkit::FocusNode* focus = toolkit::FocusManager::instance().primaryFocus();
  return "unnamed " + (focus ? focus->debugLabel() : std::string("nothing"));
}

// What a walk reached: the semantics nodes (-1: one not shown focused),
// their names, and what kept each one's ring from showing ("" for none).
struct TabStops {
  std::vector<std::int32_t> ids;
  std::vector<std::string> names;
  std::vector<std::string> rings;
};

inline std::string focusRingProblem(const toolkit::ViewTester& tester) {
  const std::vector<toolkit::ShownFocusRing> rings = toolkit::focusRingsShown(tester);
  if (rings.size() != 1) return std::to_string(rings.size()) + " rings";
  return toolkit::focusRingProblem(tester, rings[0]);
}

// Every enabled control the semantics tree shows as focusable, in tree
// order.
inline TabStops focusableControls(const toolkit::ViewTester& tester) {
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  TabStops controls;
  std::vector<std::int32_t> stack{engine::kSemanticsRootId};
  while (!stack.empty()) {
    const engine::SemanticsNode* node = tree.find(stack.back());
    stack.pop_back();
    if (!node) continue;
    if ((node->states & engine::kSemanticsFocusable) && !(node->states & engine::kSemanticsDisabled)) {
      controls.ids.push_back(node->id);
      controls.names.push_back(nameOf(*node));
    }
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(*it);
  }
  return controls;
}

inline TabStops tabWalk(toolkit::ViewTester& tester, int modifiers = 0, int limit = 60) {
  TabStops reached;
  const toolkit::FocusNode* first = nullptr;
  for (int i = 0; i < limit; ++i) {
    tester.sendKey(toolkit::Keys::tab, modifiers);
    // The focus is heard in a microtask, then shown in the next frames
    // (screens with spinners never settle).
    tester.pump();
    tester.pump(std::chrono::milliseconds(100));
    const toolkit::FocusNode* now = toolkit::FocusManager::instance().primaryFocus();
    if (i > 0 && now == first) break;
    if (i == 0) first = now;
    reached.ids.push_back(tester.platform().semanticsTree().focused());
    reached.names.push_back(focusedName(tester));
    reached.rings.push_back(focusRingProblem(tester));
  }
  return reached;
}

// Whether a control may be reached without a name (one that is read out
// as just "button" is a fault of its own, not the keyboard's).
enum class Unnamed { fails, allowed };

inline std::vector<std::string> expectTabReachesEveryControlOnce(toolkit::ViewTester& tester,
                                                                 Unnamed unnamed = Unnamed::fails) {
  const TabStops controls = focusableControls(tester);
  const TabStops reached = tabWalk(tester);
  const auto& names = reached.names;
  EXPECT_EQ(std::multiset<std::int32_t>(reached.ids.begin(), reached.ids.end()),
            std::multiset<std::int32_t>(controls.ids.begin(), controls.ids.end()))
      << "reached: " << ::testing::PrintToString(names) << "\nthere are: " << ::testing::PrintToString(controls.names);
  EXPECT_EQ(std::set<std::int32_t>(reached.ids.begin(), reached.ids.end()).size(), reached.ids.size())
      << "each once: " << ::testing::PrintToString(names);
  if (unnamed == Unnamed::fails) {
    for (const std::string& name : names) EXPECT_NE(name.back(), ' ') << "a control without a name";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(reached.rings[i], "") << "the ring of stop " << i << ", " << names[i];
  }
  // By name: a list that built a control anew as it scrolled back to it
  // (one it had let go past its cache) gives it a new node.
  const TabStops back = tabWalk(tester, toolkit::Modifiers::shift);
  EXPECT_EQ(std::vector<std::string>(back.names.rbegin(), back.names.rend()), reached.names)
      << "Shift+Tab goes the same way back";
  for (std::size_t i = 0; i < back.names.size(); ++i) {
    EXPECT_EQ(back.rings[i], "") << "the ring of stop " << i << " back, " << back.names[i];
  }
  return names;
}

// Presses Tab once for each control the semantics tree shows as focusable,
// from where the focus is: the walk meets them in tree order, each with its
// ring whole (a walk down a page that need not come round, as one whose
// header folds away as it scrolls does not).
inline void expectTabShowsEachRingDownThePage(toolkit::ViewTester& tester) {
  const TabStops controls = focusableControls(tester);
  const TabStops reached = tabWalk(tester, 0, int(controls.ids.size()));
  EXPECT_EQ(reached.ids, controls.ids) << "reached: " << ::testing::PrintToString(reached.names)
                                       << "\nthere are: " << ::testing::PrintToString(controls.names);
  for (std::size_t i = 0; i < reached.names.size(); ++i) {
    EXPECT_EQ(reached.rings[i], "") << "the ring of stop " << i << ", " << reached.names[i];
  }
}

// The roles of `names` ("switch Autoplay" → "switch").
inline std::vector<std::string> rolesOf(const std::vector<std::string>& names) {
  std::vector<std::string> roles;
  for (const std::string& name : names) roles.push_back(name.substr(0, name.find(' ')));
  return roles;
}

}  // namespace quibs::testing
