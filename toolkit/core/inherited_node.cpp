/*
 * A node that publishes its view to descendants. It copies its parent's type-to-node map and
 * enters itself under its view's type, shadowing an outer ancestor of the same type. When an
 * update says dependents should be notified, each dependent gets didChangeDependencies, which
 * marks it for rebuild.
 */
#include "toolkit/core/inherited_node.h"

#include <vector>

namespace toolkit {

std::unique_ptr<Node> InheritedViewBase::createNode() const { return std::make_unique<InheritedNode>(); }

const ViewRef& InheritedNode::childView() const { return static_cast<const InheritedViewBase&>(*view()).child(); }

void InheritedNode::updateInheritance() {
  Node::updateInheritance();
  auto map = inherited_ ? std::make_shared<InheritedMap>(*inherited_) : std::make_shared<InheritedMap>();
  (*map)[view()->type()] = this;
  inherited_ = std::move(map);
}

void InheritedNode::updated(const ViewRef& old) {
  if (!static_cast<const InheritedViewBase&>(*view()).updateShouldNotify(*old)) return;
  // Dependents rebuild in this frame's build phase, after this subtree.
  std::vector<Node*> dependents(dependents_.begin(), dependents_.end());
  for (Node* dependent : dependents) dependent->didChangeDependencies();
}

}  // namespace toolkit
