/*
 * Insets its child by padding_: the child is laid out in the deflated constraints and offset by
 * the top-left inset, and this box grows by the inset sums.
 */
#include "toolkit/layout/render_padding.h"

namespace toolkit {

void RenderPadding::setPadding(const EdgeInsets& padding) {
  if (padding_ == padding) return;
  padding_ = padding;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  const BoxConstraints& c = constraints();
  RenderBox* kid = child();
  if (!kid) {
    // Without a child, the box is just the padding's own extent, constrained.
    setSize(c.constrain(padding_.collapsedSize()));
    return;
  }
  kid->layout(c.deflate(padding_), ParentUsesSize::yes);
  kid->parentData()->offset = padding_.topLeft();
  const Size inner = kid->size();
  setSize(c.constrain({inner.width + padding_.horizontalSum(), inner.height + padding_.verticalSum()}));
}

}  // namespace toolkit
