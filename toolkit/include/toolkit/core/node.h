// toolkit::Node: the live counterpart of a view in the tree. Nodes keep what
// outlives a rebuild (states, render boxes, dependencies) and are matched
// with new views by type and key.
//
// Life: mount() (inserted, builds its children) → update() with each new
// view of the same type and key → unmount() (children first, then itself;
// states are disposed, render boxes removed). A node marked dirty
// (markNeedsBuild) is rebuilt by the BuildOwner in the next frame, parents
// before children.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "toolkit/core/build_context.h"
#include "toolkit/core/view.h"

namespace toolkit {

class BuildOwner;
class InheritedNode;
class RenderNode;

// A child's place among the children of the nearest render node above it.
using Slot = std::size_t;

enum class NodeLifecycle { initial, active, defunct };

class Node : public BuildContext {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // BuildContext:
  bool mounted() const override { return lifecycle_ == NodeLifecycle::active; }
  const ViewRef& view() const override { return view_; }
  RenderBox* findRenderBox() const override { return renderBox(); }

  Node* parent() const { return parent_; }
  int depth() const { return depth_; }
  Slot slot() const { return slot_; }
  BuildOwner* owner() const { return owner_; }
  NodeLifecycle lifecycle() const { return lifecycle_; }
  bool dirty() const { return dirty_; }

  virtual void mount(Node* parent, Slot slot);
  // `view` has the same type and key as the current one.
  virtual void update(const ViewRef& view);
  // Unmounts the children, then this node.
  virtual void unmount();
  virtual void updateSlot(Slot slot);
  virtual void visitChildren(const std::function<void(Node&)>& visitor) const;

  // Schedules a rebuild in the next frame.
  void markNeedsBuild();
  // Rebuilds now if dirty and mounted.
  void rebuild();
  // An inherited view this node depends on changed.
  virtual void didChangeDependencies();

  // The render box standing for this node in its render parent: its own or
  // the first one below it.
  virtual RenderBox* renderBox() const;
  // The state of a stateful node; null for the others.
  virtual ViewStateBase* stateOrNull() const { return nullptr; }
  RenderNode* ancestorRenderNode() const;

  static bool canUpdate(const View& old, const View& next);
  // Inflates `view` as the root of a tree driven by `owner`.
  [[nodiscard]] static std::unique_ptr<Node> mountRoot(const ViewRef& view, BuildOwner& owner);

  // InheritedNode's side.
  void removeDependency(InheritedNode& node);

 protected:
  // Rebuilds this node's children from its current view; clears dirty.
  virtual void performRebuild();
  // Inherited data visible to this node; InheritedNode adds itself.
  virtual void updateInheritance();

  // Matches `child` with `view`: keeps and updates it when they match,
  // replaces it otherwise; null `view` removes it.
  [[nodiscard]] std::unique_ptr<Node> updateChild(std::unique_ptr<Node> child, const ViewRef& view, Slot slot);
  [[nodiscard]] std::unique_ptr<Node> inflate(const ViewRef& view, Slot slot);
  void clearDirty() { dirty_ = false; }

  using InheritedMap = std::unordered_map<std::type_index, InheritedNode*>;
  std::shared_ptr<const InheritedMap> inherited_;

  // BuildContext:
  const View* dependOnInheritedView(std::type_index type) override;
  const View* findInheritedView(std::type_index type) const override;
  ViewStateBase* findAncestorStateWhere(const std::function<bool(ViewStateBase&)>& test) const override;

 private:
  friend class BuildOwner;

  ViewRef view_;
  Node* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  Slot slot_ = 0;
  int depth_ = 0;
  NodeLifecycle lifecycle_ = NodeLifecycle::initial;
  bool dirty_ = true;
  bool inDirtyList_ = false;
  std::vector<InheritedNode*> dependencies_;
};

}  // namespace toolkit
