/*
 * Sizes a box to a fixed width-to-height ratio within its constraints and makes its child fill
 * that size exactly.
 */
#include "toolkit/layout/render_aspect_ratio.h"

#include <cassert>

namespace toolkit {

RenderAspectRatio::RenderAspectRatio(double aspectRatio) : aspectRatio_(aspectRatio) {
  assert(aspectRatio > 0 && "the aspect ratio must be positive");
}

void RenderAspectRatio::setAspectRatio(double aspectRatio) {
  assert(aspectRatio > 0 && "the aspect ratio must be positive");
  if (aspectRatio_ == aspectRatio) return;
  aspectRatio_ = aspectRatio;
  markNeedsLayout();
}

Size RenderAspectRatio::applyAspectRatio(const BoxConstraints& c) const {
  // Tight constraints allow only one size, whatever the ratio.
  if (c.isTight()) return c.smallest();
  double width = c.maxWidth;
  double height = 0;
  // Starts from the full bounded width; if width is unbounded, from the bounded height.
  if (c.hasBoundedWidth()) {
    height = width / aspectRatio_;
  } else if (c.hasBoundedHeight()) {
    height = c.maxHeight;
    width = height * aspectRatio_;
  } else {
    // Unbounded both ways: the smallest size of the ratio.
    width = c.minWidth;
    height = width / aspectRatio_;
  }
  // These four steps pull the size inside the bounds, each keeping the ratio. For example, ratio 2
  // with max 400x100: 400x200 becomes 200x100.
  if (width > c.maxWidth) {
    width = c.maxWidth;
    height = width / aspectRatio_;
  }
  if (height > c.maxHeight) {
    height = c.maxHeight;
    width = height * aspectRatio_;
  }
  if (width < c.minWidth) {
    width = c.minWidth;
    height = width / aspectRatio_;
  }
  if (height < c.minHeight) {
    height = c.minHeight;
    width = height * aspectRatio_;
  }
  // constrain() settles conflicting min and max bounds at the cost of the ratio.
  return c.constrain({width, height});
}

void RenderAspectRatio::performLayout() {
  setSize(applyAspectRatio(constraints()));
  if (RenderBox* kid = child()) {
    // The child gets exactly this box's size and sits at its origin.
    kid->layout(BoxConstraints::tight(size()));
    kid->parentData()->offset = {};
  }
}

}  // namespace toolkit
