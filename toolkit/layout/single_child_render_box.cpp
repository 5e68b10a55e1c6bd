/*
 * Owns at most one child box. setChild and takeChild keep the parent link in step with ownership
 * by calling dropChild on the old child and adoptChild on the new one. The default layout passes
 * constraints straight through and sizes to the child at the origin, or to the smallest allowed
 * size when there is no child.
 */
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

RenderBox* SingleChildRenderBox::setChild(std::unique_ptr<RenderBox> child) {
  if (child_) dropChild(*child_);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  return child_.get();
}

std::unique_ptr<RenderBox> SingleChildRenderBox::takeChild() {
  if (child_) dropChild(*child_);
  // The child is dropped before ownership moves to the caller, and child_ is left empty by the
  // move.
  return std::move(child_);
}

void SingleChildRenderBox::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  if (child_) visitor(*child_);
}

void SingleChildRenderBox::performLayout() {
  if (!child_) {
    setSize(constraints().smallest());
    return;
  }
  child_->layout(constraints(), ParentUsesSize::yes);
  child_->parentData()->offset = {};
  setSize(child_->size());
}

}  // namespace toolkit
