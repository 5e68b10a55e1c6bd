// Test helpers over the semantics tree a HeadlessPlatformView keeps: list
// it as text, find nodes by role and name.
//
//   tester.platform().setSemanticsEnabled(true);
//   tester.pump();
//   const auto& tree = tester.platform().semanticsTree();
//   const engine::SemanticsNode& play = semantics::only(tree, SemanticsRole::button, "Play");
//   tester.platform().sendSemanticsAction(play.id, engine::kSemanticsPress);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/embedder/semantics_tree.h"

namespace toolkit::semantics {

// One line per node in reading order, indented by depth:
//   button "Play" value="…" desc="…" [checked focused disabled] {press}
std::string dump(const engine::SemanticsTree& tree);
std::string_view roleName(engine::SemanticsRole role);
// The nodes with `role` and `name`, in reading order.
std::vector<const engine::SemanticsNode*> findAll(const engine::SemanticsTree& tree, engine::SemanticsRole role,
                                                  std::string_view name);
// The one node with `role` and `name`; fails the test (listing the tree)
// when there is none or several, and returns an empty node then.
const engine::SemanticsNode& only(const engine::SemanticsTree& tree, engine::SemanticsRole role, std::string_view name);

}  // namespace toolkit::semantics
