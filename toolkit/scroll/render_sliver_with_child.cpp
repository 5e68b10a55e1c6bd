/*
 * Holds at most one box child, dropping the old one before adopting a replacement. SliverChildNode
 * routes element-tree inserts and removals to that single slot.
 */
#include "toolkit/scroll/render_sliver_with_child.h"

#include <cassert>

namespace toolkit {

void RenderSliverWithChild::setChild(std::unique_ptr<RenderBox> child) {
  if (child_) dropChild(*child_);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
}

void RenderSliverWithChild::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  if (child_) visitor(*child_);
}

void SliverChildNode::insertChildBox(std::unique_ptr<RenderBox> child, Slot) {
  auto* sliver = dynamic_cast<RenderSliverWithChild*>(&box());
  assert(sliver && "a SliverChildNode needs a RenderSliverWithChild");
  sliver->setChild(std::move(child));
}

void SliverChildNode::removeChildBox(RenderBox& child) {
  auto& sliver = static_cast<RenderSliverWithChild&>(box());
  // A box that is not the current child leaves the slot as it is.
  if (sliver.child() == &child) sliver.setChild(nullptr);
}

}  // namespace toolkit
