/*
 * Render nodes pair each tree node with a render box that the view creates on mount and refreshes
 * on each update or rebuild. A new box is handed to the nearest ancestor render node through
 * insertChildBox; with no such ancestor, the node keeps the box itself. createNode picks a
 * single-child, multi-child or childless node from what the view offers, and children are mounted
 * or updated only after the box is in place.
 */
#include "toolkit/core/render_node.h"

#include <cassert>
#include <vector>

#include "toolkit/core/multi_child_render_node.h"
#include "toolkit/core/parent_data_node.h"
#include "toolkit/core/single_child_render_node.h"
#include "toolkit/layout/render_box.h"

namespace toolkit {

std::unique_ptr<Node> RenderViewBase::createNode() const {
  if (child()) return std::make_unique<SingleChildRenderNode>();
  if (children()) return std::make_unique<MultiChildRenderNode>();
  return std::make_unique<RenderNode>();
}

RenderNode::RenderNode() = default;

RenderNode::~RenderNode() = default;

const RenderViewBase& RenderNode::renderView() const { return static_cast<const RenderViewBase&>(*view()); }

void RenderNode::mount(Node* parent, Slot slot) {
  Node::mount(parent, slot);
  std::unique_ptr<RenderBox> box = renderView().createRenderBox(*this);
  assert(box && "createRenderBox() returned no box");
  box_ = box.get();
  renderParent_ = ancestorRenderNode();
  if (renderParent_) {
    // Parent data is applied after insertion, once the render parent holds the box.
    renderParent_->insertChildBox(std::move(box), slot);
    applyParentData();
  } else {
    ownedBox_ = std::move(box);
  }
  clearDirty();
  mountChildren();
}

void RenderNode::update(const ViewRef& view) {
  Node::update(view);
  renderView().updateRenderBox(*this, *box_);
  clearDirty();
  updateChildren();
}

void RenderNode::performRebuild() {
  // A dependency of createRenderBox/updateRenderBox changed.
  renderView().updateRenderBox(*this, *box_);
  clearDirty();
}

void RenderNode::unmount() {
  Node::unmount();
  if (renderParent_) {
    renderParent_->removeChildBox(*box_);
  } else {
    ownedBox_.reset();
  }
  box_ = nullptr;
  renderParent_ = nullptr;
}

void RenderNode::updateSlot(Slot slot) {
  // The render parent reorders its boxes after updating its children.
  Node::updateSlot(slot);
}

// The childless node has no child boxes; nodes that take children override both insertChildBox and
// removeChildBox.
void RenderNode::insertChildBox(std::unique_ptr<RenderBox>, Slot) {
  assert(false && "this render view takes no children");
}

void RenderNode::removeChildBox(RenderBox&) { assert(false && "this render view takes no children"); }

void RenderNode::applyParentData() {
  // Parent-data views between this node and its render parent, nearest
  // last so that it wins.
  std::vector<const ParentDataNode*> found;
  // The walk stops at the render parent, so parent-data views above it do not apply. With render
  // parent R, then P1, then P2 above this node, found is [P2, P1], and P1 is applied before P2.
  for (Node* node = parent(); node && node != renderParent_; node = node->parent()) {
    if (auto* data = dynamic_cast<const ParentDataNode*>(node)) found.push_back(data);
  }
  for (auto it = found.rbegin(); it != found.rend(); ++it) (*it)->applyTo(*box_);
}

}  // namespace toolkit
