/*
 * Keeps the semantics nodes by id, with a child-to-parent map, and turns each update into per-node
 * change flags, removed ids and a focus move. apply() stores and links the update's nodes first,
 * then removes the listed subtrees, then settles focus. find, parentOf, indexInParent and hitTest
 * read the stored nodes.
 */
#include "engine/embedder/semantics_tree.h"

#include <algorithm>

namespace engine {
namespace {

std::uint32_t differences(const SemanticsNode& before, const SemanticsNode& after) {
  std::uint32_t what = 0;
  if (before.role != after.role) what |= SemanticsTree::kRoleChanged;
  if (before.name != after.name) what |= SemanticsTree::kNameChanged;
  if (before.description != after.description) what |= SemanticsTree::kDescriptionChanged;
  if (before.value != after.value) what |= SemanticsTree::kValueChanged;
  if (before.range != after.range) what |= SemanticsTree::kRangeChanged;
  if (before.states != after.states) what |= SemanticsTree::kStatesChanged;
  if (before.actions != after.actions) what |= SemanticsTree::kActionsChanged;
  if (before.rect.left != after.rect.left || before.rect.top != after.rect.top ||
      before.rect.right != after.rect.right || before.rect.bottom != after.rect.bottom) {
    what |= SemanticsTree::kRectChanged;
  }
  if (before.children != after.children) what |= SemanticsTree::kChildrenChanged;
  if (before.selectionBase != after.selectionBase || before.selectionExtent != after.selectionExtent) {
    what |= SemanticsTree::kSelectionChanged;
  }
  // Direction has no flag of its own, so a change to it is reported as a name change.
  if (before.direction != after.direction) what |= SemanticsTree::kNameChanged;
  return what;
}

// Every bit from the lowest up to kSelectionChanged, given to a node seen for the first time.
constexpr std::uint32_t kEveryField = (SemanticsTree::kSelectionChanged << 1) - 1;

}  // namespace

SemanticsTree::Changes SemanticsTree::apply(const SemanticsUpdate& update) {
  Changes changes;
  const std::int32_t focusedBefore = focused_;
  std::int32_t focusCandidate = -1;
  for (const SemanticsNode& node : update.nodes) {
    auto it = nodes_.find(node.id);
    NodeChange change{node.id, 0, 0};
    // A new id gets every flag; a known one gets only the fields that differ, plus its previous
    // states in oldStates.
    if (it == nodes_.end()) {
      change.what = kEveryField;
    } else {
      change.what = differences(it->second, node);
      change.oldStates = it->second.states;
      // Only links that still point at this node are dropped, so a child already adopted by an
      // earlier node of this update keeps its new parent.
      for (std::int32_t child : it->second.children) {
        auto parent = parents_.find(child);
        if (parent != parents_.end() && parent->second == node.id) parents_.erase(parent);
      }
    }
    for (std::int32_t child : node.children) parents_[child] = node.id;
    // The last node in the update that carries the focused state becomes the candidate.
    if ((node.states & kSemanticsFocused) != 0) focusCandidate = node.id;
    if (change.what != 0) changes.nodes.push_back(change);
    nodes_.insert_or_assign(node.id, node);
  }
  // Removal runs after every node is stored, so a child moved to a node of this update survives
  // its old parent's removal.
  for (std::int32_t id : update.removed) removeSubtree(id, changes.removed);

  // Example: with focus on 4, an update marking 7 focused gives focusMovedTo 7; if node 4 is
  // instead removed or unfocused, the tree is searched, and focusMovedTo is -1 when no node is
  // focused.
  if (focusCandidate >= 0) {
    focused_ = focusCandidate;
  } else if (focused_ >= 0) {
    const SemanticsNode* still = find(focused_);
    if (still == nullptr || (still->states & kSemanticsFocused) == 0) focused_ = findFocused();
  }
  if (focused_ != focusedBefore) changes.focusMovedTo = focused_;
  return changes;
}

void SemanticsTree::removeSubtree(std::int32_t id, std::vector<std::int32_t>& removed) {
  auto it = nodes_.find(id);
  if (it == nodes_.end()) return;
  // Children are moved out before the erase drops the entry; a child with no recorded parent is
  // removed too.
  const std::vector<std::int32_t> children = std::move(it->second.children);
  nodes_.erase(it);
  parents_.erase(id);
  removed.push_back(id);
  for (std::int32_t child : children) {
    auto parent = parents_.find(child);
    // A child that moved to another parent in the same update stays.
    if (parent != parents_.end() && parent->second != id) continue;
    removeSubtree(child, removed);
  }
}

std::int32_t SemanticsTree::findFocused() const {
  for (const auto& [id, node] : nodes_) {
    if ((node.states & kSemanticsFocused) != 0) return id;
  }
  return -1;
}

void SemanticsTree::clear() {
  nodes_.clear();
  parents_.clear();
  focused_ = -1;
}

const SemanticsNode* SemanticsTree::find(std::int32_t id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> SemanticsTree::parentOf(std::int32_t id) const {
  auto it = parents_.find(id);
  // A parent id that is recorded but no longer stored counts as no parent.
  if (it == parents_.end() || find(it->second) == nullptr) return std::nullopt;
  return it->second;
}

int SemanticsTree::indexInParent(std::int32_t id) const {
  std::optional<std::int32_t> parent = parentOf(id);
  if (!parent) return -1;
  const std::vector<std::int32_t>& siblings = find(*parent)->children;
  auto at = std::find(siblings.begin(), siblings.end(), id);
  return at == siblings.end() ? -1 : static_cast<int>(at - siblings.begin());
}

std::optional<std::int32_t> SemanticsTree::hitTest(Offset point) const {
  const SemanticsNode* node = root();
  if (node == nullptr || !node->rect.contains(point)) return std::nullopt;
  std::int32_t hit = node->id;
  while (node != nullptr) {
    const SemanticsNode* next = nullptr;
    // Children are tried from last to first, so the last listed one containing the point wins; the
    // loop descends until no child contains it, giving the deepest hit.
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
      const SemanticsNode* candidate = find(*child);
      if (candidate != nullptr && candidate->rect.contains(point)) {
        next = candidate;
        break;
      }
    }
    if (next != nullptr) hit = next->id;
    node = next;
  }
  return hit;
}

}  // namespace engine
