/*
 * A parent-data node builds its view's child and, whenever its view changes, reapplies that view's
 * parent data to the node's render box when renderBox() returns one.
 */
#include "toolkit/core/parent_data_node.h"

#include "toolkit/layout/render_box.h"

namespace toolkit {

std::unique_ptr<Node> ParentDataViewBase::createNode() const { return std::make_unique<ParentDataNode>(); }

const ViewRef& ParentDataNode::childView() const { return static_cast<const ParentDataViewBase&>(*view()).child(); }

void ParentDataNode::applyTo(RenderBox& box) const {
  static_cast<const ParentDataViewBase&>(*view()).applyParentData(box);
}

void ParentDataNode::updated(const ViewRef&) {
  if (RenderBox* box = renderBox()) applyTo(*box);
}

}  // namespace toolkit
