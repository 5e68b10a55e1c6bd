// toolkit::MultiChildRenderNode: a render node with a list of child views,
// whose box is a MultiChildRenderBox.
//
// Children are matched like this on update: first the unchanged run at the
// top of the list, then at the bottom, then the keyed views of the middle
// by key (wherever they moved) and the unkeyed ones are replaced. So a
// keyed child moves with its state; an unkeyed one keeps its position.
// Null views in the list are left out.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/core/render_node.h"

namespace toolkit {

class MultiChildRenderNode final : public RenderNode {
 public:
  void visitChildren(const std::function<void(Node&)>& visitor) const override;
  void insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) override;
  void removeChildBox(RenderBox& child) override;

 protected:
  void mountChildren() override;
  void updateChildren() override;

 private:
  std::vector<ViewRef> childViews() const;
  void syncBoxOrder();

  std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace toolkit
