/*
 * A single-child render node keeps one child node, built from the view's optional child and always
 * at slot 0, and puts that child's render box into its own SingleChildRenderBox.
 */
#include "toolkit/core/single_child_render_node.h"

#include <cassert>

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

void SingleChildRenderNode::visitChildren(const std::function<void(Node&)>& visitor) const {
  if (child_) visitor(*child_);
}

ViewRef SingleChildRenderNode::childView() const {
  const ViewRef* child = renderView().child();
  // A view with no child yields an empty ViewRef as the child view.
  return child ? *child : ViewRef();
}

void SingleChildRenderNode::mountChildren() { child_ = updateChild(nullptr, childView(), 0); }

void SingleChildRenderNode::updateChildren() { child_ = updateChild(std::move(child_), childView(), 0); }

void SingleChildRenderNode::insertChildBox(std::unique_ptr<RenderBox> child, Slot) {
  auto* box = dynamic_cast<SingleChildRenderBox*>(&this->box());
  assert(box && "a render view with a child needs a SingleChildRenderBox");
  box->setChild(std::move(child));
}

void SingleChildRenderNode::removeChildBox(RenderBox& child) {
  auto& box = static_cast<SingleChildRenderBox&>(this->box());
  // Only the box currently held is cleared; a box that has already been replaced leaves its
  // successor in place.
  if (box.child() == &child) box.setChild(nullptr);
}

}  // namespace toolkit
