/*
 * Tracks nodes that need rebuilding and rebuilds them shallowest first. scheduleBuildFor lists a
 * node once, using its inDirtyList_ flag. removeDirty nulls out a node's entries instead of
 * erasing them, so the index loops in buildScope stay valid while rebuilds remove other nodes.
 */
#include "toolkit/core/build_owner.h"

#include <algorithm>

#include "toolkit/core/node.h"

namespace toolkit {

BuildOwner::BuildOwner(std::function<void()> onBuildScheduled) : onBuildScheduled_(std::move(onBuildScheduled)) {}

void BuildOwner::scheduleBuildFor(Node& node) {
  if (node.inDirtyList_) return;
  node.inDirtyList_ = true;
  // The callback fires only when the list goes from empty to non-empty outside a build; during
  // buildScope the while loop picks up new entries itself.
  const bool first = dirty_.empty() && !building_;
  dirty_.push_back(&node);
  if (first && onBuildScheduled_) onBuildScheduled_();
}

void BuildOwner::removeDirty(Node& node) {
  if (!node.inDirtyList_) return;
  node.inDirtyList_ = false;
  std::replace(dirty_.begin(), dirty_.end(), &node, static_cast<Node*>(nullptr));
  std::replace(processing_.begin(), processing_.end(), &node, static_cast<Node*>(nullptr));
}

void BuildOwner::buildScope() {
  building_ = true;
  // Rebuilding a parent rebuilds its dirty children on the way (they are
  // then clean and skipped); nodes dirtied meanwhile come in the next round.
  while (!dirty_.empty()) {
    processing_ = std::move(dirty_);
    dirty_.clear();
    std::erase(processing_, nullptr);
    // Depth order puts parents before their children; stable sort keeps scheduling order among
    // nodes of equal depth.
    std::stable_sort(processing_.begin(), processing_.end(),
                     [](const Node* a, const Node* b) { return a->depth() < b->depth(); });
    for (std::size_t i = 0; i < processing_.size(); ++i) {
      Node* node = processing_[i];
      if (!node) continue;
      processing_[i] = nullptr;
      node->inDirtyList_ = false;
      node->rebuild();
    }
    processing_.clear();
  }
  building_ = false;
}

namespace {

bool isBelow(const Node& node, const Node& scope) {
  // The walk stops once it climbs above the scope's depth, because the scope cannot be found
  // higher up.
  for (const Node* at = node.parent(); at && at->depth() >= scope.depth(); at = at->parent()) {
    if (at == &scope) return true;
  }
  return false;
}

}  // namespace

// Rebuilds only dirty nodes strictly below scope, picking the shallowest each time and rescanning
// after every rebuild, since a rebuild can dirty or remove other nodes.
void BuildOwner::buildScope(const Node& scope) {
  for (;;) {
    Node* next = nullptr;
    for (Node* node : dirty_) {
      if (node && isBelow(*node, scope) && (!next || node->depth() < next->depth())) next = node;
    }
    if (!next) return;
    removeDirty(*next);
    next->rebuild();
  }
}

}  // namespace toolkit
