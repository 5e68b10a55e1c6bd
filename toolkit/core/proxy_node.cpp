/*
 * A proxy node keeps at most one child node, built from childView() at the proxy's own slot.
 * Mounting builds it at once, and each update reports the old view to updated() before rebuilding
 * it.
 */
#include "toolkit/core/proxy_node.h"

namespace toolkit {

void ProxyNode::mount(Node* parent, Slot slot) {
  Node::mount(parent, slot);
  rebuild();
}

void ProxyNode::update(const ViewRef& view) {
  ViewRef old = this->view();
  Node::update(view);
  updated(old);
  performRebuild();
}

void ProxyNode::updateSlot(Slot slot) {
  Node::updateSlot(slot);
  if (child_) child_->updateSlot(slot);
}

void ProxyNode::visitChildren(const std::function<void(Node&)>& visitor) const {
  if (child_) visitor(*child_);
}

void ProxyNode::performRebuild() {
  clearDirty();
  child_ = updateChild(std::move(child_), childView(), slot());
}

}  // namespace toolkit
