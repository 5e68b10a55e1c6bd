/*
 * Lays out its child within its additional constraints narrowed to the incoming ones, and takes
 * the child's size.
 */
#include "toolkit/layout/render_constrained_box.h"

namespace toolkit {

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& constraints) {
  if (additional_ == constraints) return;
  additional_ = constraints;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  const BoxConstraints inner = additional_.enforce(constraints());
  RenderBox* kid = child();
  if (!kid) {
    // Without a child, it takes the smallest size allowed.
    setSize(inner.constrain({0, 0}));
    return;
  }
  kid->layout(inner, ParentUsesSize::yes);
  kid->parentData()->offset = {};
  setSize(kid->size());
}

}  // namespace toolkit
