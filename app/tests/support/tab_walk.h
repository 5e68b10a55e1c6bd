// tabWalk(tester): presses Tab until the focus comes round to where the
// first press put it, and lists what each press reached as assistive
// technology names it ("button Play"): the screen's keyboard order. A
// press that reaches a node the semantics tree does not show as focused
// lists "unnamed <focus node>", so a control whose focus is hidden shows
// up in the list. Stops after `limit` presses (a focus that never comes
// round is listed as far as that).
//
// expectTabReachesEveryControlOnce(tester): the walk meets every enabled
// control the semantics tree shows as focusable, each once and each named,
// and Shift+Tab walks the same order back; returns the order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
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

// Every enabled control the semantics tree shows as focusable, named as
// tabWalk names them, in tree order.
inline std::vector<std::string> focusableControls(const toolkit::ViewTester& tester) {
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  std::vector<std::string> names;
  std::vector<std::int32_t> stack{engine::kSemanticsRootId};
  while (!stack.empty()) {
    const engine::SemanticsNode* node = tree.find(stack.back());
    stack.pop_back();
    if (!node) continue;
    if ((node->states & engine::kSemanticsFocusable) && !(node->states & engine::kSemanticsDisabled)) {
      names.push_back(nameOf(*node));
    }
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(*it);
  }
  return names;
}

inline std::vector<std::string> tabWalk(toolkit::ViewTester& tester, int modifiers = 0, int limit = 60) {
  std::vector<std::string> reached;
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
    reached.push_back(focusedName(tester));
  }
  return reached;
}

inline std::vector<std::string> expectTabReachesEveryControlOnce(toolkit::ViewTester& tester) {
  const std::vector<std::string> controls = focusableControls(tester);
  const std::vector<std::string> reached = tabWalk(tester);
  EXPECT_EQ(std::multiset<std::string>(reached.begin(), reached.end()),
            std::multiset<std::string>(controls.begin(), controls.end()))
      << "reached: " << ::testing::PrintToString(reached);
  EXPECT_EQ(std::set<std::string>(reached.begin(), reached.end()).size(), reached.size())
      << "each once: " << ::testing::PrintToString(reached);
  for (const std::string& name : reached) EXPECT_NE(name.back(), ' ') << "a control without a name";
  std::vector<std::string> back = tabWalk(tester, toolkit::Modifiers::shift);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, reached);
  return reached;
}

// The roles of `names` ("switch Autoplay" → "switch").
inline std::vector<std::string> rolesOf(const std::vector<std::string>& names) {
  std::vector<std::string> roles;
  for (const std::string& name : names) roles.push_back(name.substr(0, name.find(' ')));
  return roles;
}

}  // namespace quibs::testing
