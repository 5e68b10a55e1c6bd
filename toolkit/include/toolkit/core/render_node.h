// toolkit::RenderNode: the node of a RenderView; owns the link between the
// view and its render box.
//
// The box is created on mount and inserted into the box of the nearest
// render node above (which owns it from then on); the root render node owns
// its box itself. update() hands each new view to updateRenderBox(). On
// unmount the children go first, then the box is removed from its parent.
// A render node without children is a leaf; SingleChildRenderNode and
// MultiChildRenderNode add children.
#pragma once

#include <memory>

#include "toolkit/core/node.h"

namespace toolkit {

class RenderViewBase;

class RenderNode : public Node {
 public:
  RenderNode();
  ~RenderNode() override;

  void mount(Node* parent, Slot slot) override;
  void update(const ViewRef& view) override;
  void unmount() override;
  void updateSlot(Slot slot) override;
  RenderBox* renderBox() const override { return box_; }
  RenderBox& box() const { return *box_; }

  // A render node below hands over its box (at `slot`) or takes it back.
  virtual void insertChildBox(std::unique_ptr<RenderBox> child, Slot slot);
  virtual void removeChildBox(RenderBox& child);

 protected:
  const RenderViewBase& renderView() const;
  void performRebuild() override;
  // Mounts and updates the children (leaf: none).
  virtual void mountChildren() {}
  virtual void updateChildren() {}

 private:
  void applyParentData();

  RenderBox* box_ = nullptr;
  std::unique_ptr<RenderBox> ownedBox_;  // the tree's root only
  RenderNode* renderParent_ = nullptr;
};

}  // namespace toolkit
