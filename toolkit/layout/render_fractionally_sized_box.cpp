/*
 * Forces its single child to a fraction of the incoming maximum width and/or height, then sizes
 * itself within the incoming constraints and aligns the child inside. Each setter schedules layout
 * only on a real change, and childConstraints is the one place the fractions are applied.
 */
#include "toolkit/layout/render_fractionally_sized_box.h"

namespace toolkit {

void RenderFractionallySizedBox::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderFractionallySizedBox::setWidthFactor(std::optional<double> factor) {
  if (widthFactor_ == factor) return;
  widthFactor_ = factor;
  markNeedsLayout();
}

void RenderFractionallySizedBox::setHeightFactor(std::optional<double> factor) {
  if (heightFactor_ == factor) return;
  heightFactor_ = factor;
  markNeedsLayout();
}

BoxConstraints RenderFractionallySizedBox::childConstraints() const {
  const BoxConstraints& c = constraints();
  BoxConstraints out = c;
  // A factor applies only on a bounded axis: maxWidth 300 with factor 0.5 forces the child to
  // exactly 150 wide. An unbounded axis passes the parent's constraints through unchanged.
  if (widthFactor_ && c.hasBoundedWidth()) out.minWidth = out.maxWidth = c.maxWidth * *widthFactor_;
  if (heightFactor_ && c.hasBoundedHeight()) out.minHeight = out.maxHeight = c.maxHeight * *heightFactor_;
  return out;
}

void RenderFractionallySizedBox::performLayout() {
  const BoxConstraints& c = constraints();
  const BoxConstraints inner = childConstraints();
  RenderBox* kid = child();
  if (!kid) {
    // Without a child the box still takes the fractional size, clamped again by the parent's
    // constraints.
    setSize(c.constrain(inner.constrain({0, 0})));
    return;
  }
  kid->layout(inner, ParentUsesSize::yes);
  setSize(c.constrain(kid->size()));
  // The offset is computed after setSize because inscribe needs this box's final size.
  kid->parentData()->offset = alignment_.inscribe(size(), kid->size());
}

}  // namespace toolkit
