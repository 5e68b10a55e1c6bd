/*
 * Aligns its child inside itself. On each bounded axis it expands to fill unless a size factor is
 * set; with a factor it sizes to the child times that factor.
 */
#include "toolkit/layout/render_positioned_box.h"

namespace toolkit {

void RenderPositionedBox::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderPositionedBox::setWidthFactor(std::optional<double> factor) {
  if (widthFactor_ == factor) return;
  widthFactor_ = factor;
  markNeedsLayout();
}

void RenderPositionedBox::setHeightFactor(std::optional<double> factor) {
  if (heightFactor_ == factor) return;
  heightFactor_ = factor;
  markNeedsLayout();
}

void RenderPositionedBox::performLayout() {
  const BoxConstraints& c = constraints();
  // An unbounded axis cannot be filled, so it shrink-wraps even without a factor, using factor 1.
  const bool shrinkWrapWidth = widthFactor_.has_value() || !c.hasBoundedWidth();
  const bool shrinkWrapHeight = heightFactor_.has_value() || !c.hasBoundedHeight();
  RenderBox* kid = child();
  if (!kid) {
    // kInfinity asks for the largest size, and constrain clamps it to the bounded maximum.
    setSize(c.constrain({shrinkWrapWidth ? 0 : kInfinity, shrinkWrapHeight ? 0 : kInfinity}));
    return;
  }
  // The constraints are loosened so the child may be smaller than this box and be aligned within
  // it.
  kid->layout(c.loosen(), ParentUsesSize::yes);
  const Size k = kid->size();
  // Example: child width 80 with widthFactor_ 1.5 asks for 120 wide, which is then clamped by the
  // constraints.
  setSize(c.constrain({shrinkWrapWidth ? k.width * widthFactor_.value_or(1) : kInfinity,
                       shrinkWrapHeight ? k.height * heightFactor_.value_or(1) : kInfinity}));
  kid->parentData()->offset = alignment_.inscribe(size(), k);
}

}  // namespace toolkit
