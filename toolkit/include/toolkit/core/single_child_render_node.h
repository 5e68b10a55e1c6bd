// toolkit::SingleChildRenderNode: a render node with one child view, whose
// box is a SingleChildRenderBox.
#pragma once

#include <memory>

#include "toolkit/core/render_node.h"

namespace toolkit {

class SingleChildRenderNode : public RenderNode {
 public:
  void visitChildren(const std::function<void(Node&)>& visitor) const override;
  void insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) override;
  void removeChildBox(RenderBox& child) override;

 protected:
  void mountChildren() override;
  void updateChildren() override;
  // The view of the child; the default reads the render view's child.
  virtual ViewRef childView() const;
  void setChildNode(std::unique_ptr<Node> child) { child_ = std::move(child); }
  std::unique_ptr<Node> takeChildNode() { return std::move(child_); }

 private:
  std::unique_ptr<Node> child_;
};

}  // namespace toolkit
