/*
 * Caps an unbounded axis at a configured maximum before laying out its child, and leaves bounded
 * axes untouched.
 */
#include "toolkit/layout/render_limited_box.h"

namespace toolkit {

void RenderLimitedBox::setMaxWidth(double maxWidth) {
  if (maxWidth_ == maxWidth) return;
  maxWidth_ = maxWidth;
  markNeedsLayout();
}

void RenderLimitedBox::setMaxHeight(double maxHeight) {
  if (maxHeight_ == maxHeight) return;
  maxHeight_ = maxHeight;
  markNeedsLayout();
}

void RenderLimitedBox::performLayout() {
  const BoxConstraints& c = constraints();
  // The cap applies only where the parent gives no bound, and constrainWidth keeps it within the
  // parent's range. For example, 0..infinity with maxWidth_ 100 gives the child 0..100.
  const BoxConstraints limited{c.minWidth, c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(maxWidth_), c.minHeight,
                               c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(maxHeight_)};
  RenderBox* kid = child();
  if (!kid) {
    setSize(limited.constrain({0, 0}));
    return;
  }
  kid->layout(limited, ParentUsesSize::yes);
  kid->parentData()->offset = {};
  // This box sizes itself by the parent's constraints, not by the capped ones.
  setSize(c.constrain(kid->size()));
}

}  // namespace toolkit
