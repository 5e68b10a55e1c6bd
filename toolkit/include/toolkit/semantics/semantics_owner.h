// toolkit::SemanticsOwner: builds the semantics tree from the render tree
// after a frame's layout and paint, and says what changed since the last
// build; runs the actions the platform asks of its nodes.
//
// The view binding keeps one only while the platform view's semantics are
// enabled: with them off nothing is built or kept.
//
// A node is the box that describes it: its id is the box's (given on first
// use, never reused), its rect the box's bounds in window coordinates. The
// tree's root (kSemanticsRootId) is the window, a group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/embedder/semantics.h"
#include "toolkit/semantics/semantics_properties.h"

namespace toolkit {

class RenderBox;

class SemanticsOwner {
 public:
  SemanticsOwner() = default;
  SemanticsOwner(const SemanticsOwner&) = delete;
  SemanticsOwner& operator=(const SemanticsOwner&) = delete;

  // Builds the tree under `root` and returns what differs from the last
  // build, with the announcements made since (the first update holds every
  // node). Empty when nothing changed.
  [[nodiscard]] engine::SemanticsUpdate update(RenderBox& root);
  // Read out `text` with the next update.
  void announce(std::string text, engine::TextDirection direction, engine::AnnouncementPriority priority);
  [[nodiscard]] bool hasAnnouncements() const { return !announcements_.empty(); }

  // Runs `action` of node `id` as the last update described it; false when
  // there is no such node or it does not offer the action.
  bool performAction(std::int32_t id, engine::SemanticsAction action, std::string_view argument) const;

  // The nodes as last sent, for tests and diagnostics.
  [[nodiscard]] const std::unordered_map<std::int32_t, engine::SemanticsNode>& nodes() const { return sent_; }

 private:
  class Builder;
  struct NodeActions {
    std::weak_ptr<void> alive;
    SemanticsActions callbacks;
  };

  std::unordered_map<std::int32_t, engine::SemanticsNode> sent_;
  std::unordered_map<std::int32_t, NodeActions> actions_;
  std::vector<engine::SemanticsAnnouncement> announcements_;
};

}  // namespace toolkit
