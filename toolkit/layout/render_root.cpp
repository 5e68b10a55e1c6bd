/*
 * Sits at the top of the render tree: takes a size set from outside, schedules layout when that
 * size changes, and forces its child to exactly that size at the origin.
 */
#include "toolkit/layout/render_root.h"

namespace toolkit {

void RenderRoot::setRootSize(Size size) {
  if (rootSize_ == size) return;
  rootSize_ = size;
  markNeedsLayout();
}

void RenderRoot::performLayout() {
  setSize(rootSize_);
  if (RenderBox* c = child()) {
    c->layout(BoxConstraints::tight(rootSize_));
    c->parentData()->offset = {};
  }
}

}  // namespace toolkit
