// engine::SemanticsTree: the whole semantics tree a platform view keeps,
// built from the toolkit's updates, with what each update changed so the
// view can raise the system's events (focus moved, name changed, children
// changed …). The headless, GTK and Win32 views share it.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/embedder/semantics.h"
#include "engine/export.h"
#include "engine/paint/offset.h"

namespace engine {

class ENGINE_API SemanticsTree {
 public:
  // Bits of NodeChange::what.
  enum ChangedField : std::uint32_t {
    kNodeAdded = 1u << 0,
    kRoleChanged = 1u << 1,
    kNameChanged = 1u << 2,
    kDescriptionChanged = 1u << 3,
    kValueChanged = 1u << 4,
    kRangeChanged = 1u << 5,
    kStatesChanged = 1u << 6,
    kActionsChanged = 1u << 7,
    kRectChanged = 1u << 8,
    kChildrenChanged = 1u << 9,
    kSelectionChanged = 1u << 10,
  };

  struct NodeChange {
    std::int32_t id = 0;
    // ChangedField bits; every bit but kNodeAdded for a new node.
    std::uint32_t what = 0;
    // The states before the update (0 for a new node).
    std::uint32_t oldStates = 0;
  };

  struct Changes {
    // Nodes added or changed, in the update's order.
    std::vector<NodeChange> nodes;
    // Nodes gone, their descendants included.
    std::vector<std::int32_t> removed;
    // The node that has the focus now, when that differs from before the
    // update (nullopt: unchanged; -1: no node has it any more).
    std::optional<std::int32_t> focusMovedTo;

    [[nodiscard]] bool empty() const { return nodes.empty() && removed.empty() && !focusMovedTo; }
  };

  // Takes `update` in and says what it changed. A node sent again unchanged
  // is no change; a child id with no node yet is kept and found once it
  // comes; removing a node removes its descendants.
  Changes apply(const SemanticsUpdate& update);
  // Forgets every node (semantics were turned off).
  void clear();

  [[nodiscard]] const SemanticsNode* find(std::int32_t id) const;
  [[nodiscard]] const SemanticsNode* root() const { return find(kSemanticsRootId); }
  // The node whose children hold `id`; nullopt for the root and unknown ids.
  [[nodiscard]] std::optional<std::int32_t> parentOf(std::int32_t id) const;
  // `id`'s place among its parent's children; -1 for the root and unknown ids.
  [[nodiscard]] int indexInParent(std::int32_t id) const;
  // The node with kSemanticsFocused, or -1.
  [[nodiscard]] std::int32_t focused() const { return focused_; }
  // The deepest node under `point` (window coordinates), later siblings
  // (drawn on top) first; nullopt outside the root.
  [[nodiscard]] std::optional<std::int32_t> hitTest(Offset point) const;
  [[nodiscard]] std::size_t size() const { return nodes_.size(); }

 private:
  void removeSubtree(std::int32_t id, std::vector<std::int32_t>& removed);
  std::int32_t findFocused() const;

  std::unordered_map<std::int32_t, SemanticsNode> nodes_;
  std::unordered_map<std::int32_t, std::int32_t> parents_;
  std::int32_t focused_ = -1;
};

}  // namespace engine
