// toolkit::RenderSliverWithChild: a sliver that owns one child box (a box
// adapter, a header) or one child sliver (padding), and the node that
// hands the child's box over (SliverChildNode).
#pragma once

#include <memory>

#include "toolkit/core/single_child_render_node.h"
#include "toolkit/scroll/render_sliver.h"

namespace toolkit {

class RenderSliverWithChild : public RenderSliver {
 public:
  RenderBox* child() const { return child_.get(); }
  // Replaces the child (the old one is destroyed).
  void setChild(std::unique_ptr<RenderBox> child);

  // RenderBox:
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;

 private:
  std::unique_ptr<RenderBox> child_;
};

// The node of a render view whose box is a RenderSliverWithChild.
class SliverChildNode : public SingleChildRenderNode {
 public:
  void insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) override;
  void removeChildBox(RenderBox& child) override;
};

}  // namespace toolkit
