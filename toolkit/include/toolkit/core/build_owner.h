// toolkit::BuildOwner: the list of nodes to rebuild and the frame's build
// phase.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace toolkit {

class Node;

class BuildOwner {
 public:
  // `onBuildScheduled` is called when the first node of a frame is marked
  // dirty (the binding schedules a frame).
  explicit BuildOwner(std::function<void()> onBuildScheduled = {});
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  // Rebuilds dirty nodes, shallowest first, until none is left.
  void buildScope();
  // The same for the nodes below `scope` alone (a subtree built during
  // layout, whose inherited views may have dirtied what lies under them);
  // the others wait for the frame's build.
  void buildScope(const Node& scope);
  bool hasDirtyNodes() const { return !dirty_.empty(); }
  bool building() const { return building_; }

  // Node's side.
  void scheduleBuildFor(Node& node);
  void removeDirty(Node& node);

 private:
  std::function<void()> onBuildScheduled_;
  std::vector<Node*> dirty_;
  std::vector<Node*> processing_;
  bool building_ = false;
};

}  // namespace toolkit
