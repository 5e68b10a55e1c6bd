// toolkit::SliverChildrenNode: the node of a lazy sliver (SliverList,
// SliverGrid): the sliver's SliverChildManager. It builds the child views
// the sliver asks for during layout (each wrapped in a repaint boundary)
// and, when the sliver's view is rebuilt, rebuilds the
// children that are alive, matching keyed children to their new indices so
// that they move with their state.
#pragma once

#include <map>
#include <memory>

#include "toolkit/core/render_node.h"
#include "toolkit/scroll/render_sliver_multi_box_adaptor.h"
#include "toolkit/scroll/sliver_child_delegate.h"

namespace toolkit {

class SliverChildrenNode : public RenderNode, public SliverChildManager {
 public:
  // RenderNode:
  void visitChildren(const std::function<void(Node&)>& visitor) const override;
  void insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) override;
  void removeChildBox(RenderBox& child) override;
  void unmount() override;

  // SliverChildManager:
  std::optional<int> childCount() const override;
  bool createChild(int index) override;
  void removeChild(int index) override;

 protected:
  virtual const SliverChildDelegate& delegate() const = 0;
  void mountChildren() override;
  void updateChildren() override;
  // Inherited data the builder read changed: the children are built again.
  void performRebuild() override;

 private:
  RenderSliverMultiBoxAdaptor& sliver() const { return static_cast<RenderSliverMultiBoxAdaptor&>(box()); }
  ViewRef itemView(int index);

  std::map<int, std::unique_ptr<Node>> children_;
};

// The node of a sliver view V with a `SliverChildDelegate delegate` member.
template <class V>
class SliverChildrenNodeOf final : public SliverChildrenNode {
 protected:
  const SliverChildDelegate& delegate() const override { return viewAs<V>(*view()).delegate; }
};

}  // namespace toolkit
