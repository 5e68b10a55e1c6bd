/*
 * A stateless node rebuilds on every update, asking its view to build the child with the node as
 * context.
 */
#include "toolkit/core/stateless_node.h"

namespace toolkit {

std::unique_ptr<Node> StatelessViewBase::createNode() const { return std::make_unique<StatelessNode>(); }

void StatelessNode::update(const ViewRef& view) {
  ComponentNode::update(view);
  performRebuild();
}

ViewRef StatelessNode::build() { return static_cast<const StatelessViewBase&>(*view()).build(*this); }

}  // namespace toolkit
