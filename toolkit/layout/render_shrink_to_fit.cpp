/*
 * Lays its child out at a width of at least minWidth_, then scales it down uniformly so it fits
 * the available width and, when needed, the height. The scale_ computed in performLayout is shared
 * by paint, applyPaintTransform and hitTestChildren, so drawing and pointer handling use the same
 * factor.
 */
#include "toolkit/layout/render_shrink_to_fit.h"

#include <algorithm>
#include <cmath>

#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderShrinkToFit::setMinWidth(double minWidth) {
  if (minWidth_ == minWidth) return;
  minWidth_ = minWidth;
  markNeedsLayout();
}

double RenderShrinkToFit::layoutChildAt(double width) {
  // Only the width is fixed; the child's height comes from its own content.
  child()->layout(BoxConstraints{.minWidth = width, .maxWidth = width}, ParentUsesSize::yes);
  return child()->size().height;
}

void RenderShrinkToFit::performLayout() {
  const BoxConstraints& c = constraints();
  // scale_ is reset first so the fallback path paints and hit-tests unscaled.
  scale_ = 1;
  if (!child() || !c.hasBoundedWidth()) {
    SingleChildRenderBox::performLayout();
    return;
  }
  const double width = c.maxWidth;
  double laidOut = std::max(width, minWidth_);
  double height = layoutChildAt(laidOut);
  // Example: available width 200 with minWidth_ 400 lays the child out at 400 and scales it by
  // 0.5.
  scale_ = laidOut > 0 ? width / laidOut : 1;
  if (c.hasBoundedHeight() && height * scale_ > c.maxHeight && height > 0) {
    // Shrunk further to fit the height, the child may be wider: laid out
    // again at that width, where it wraps less, so never taller.
    scale_ = c.maxHeight / height;
    // This is the inverse of the new scale: with width 200 and scale 0.25, the child is laid out
    // at 800.
    laidOut = width / scale_;
    height = layoutChildAt(laidOut);
    // The height is checked again, because the wider layout can still be too tall; in that case
    // the scale is reduced to fit.
    if (height * scale_ > c.maxHeight) scale_ = c.maxHeight / height;
  }
  // The width is the full available width, and the height is the scaled child height.
  setSize(c.constrain({width, height * scale_}));
}

void RenderShrinkToFit::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid) return;
  if (scale_ == 1) {
    context.paintChild(*kid, offset);
    return;
  }
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  canvas.translate(offset.x, offset.y);
  // The child is painted at the origin of the translated, scaled canvas.
  canvas.transform(Matrix::scaling(scale_, scale_));
  context.paintChild(*kid, {});
  canvas.restore();
}

void RenderShrinkToFit::applyPaintTransform(const RenderBox&, Matrix& transform) const {
  transform = transform.preConcat(Matrix::scaling(scale_, scale_));
}

bool RenderShrinkToFit::hitTestChildren(HitTestResult& result, Offset position) {
  RenderBox* kid = child();
  if (!kid) return false;
  // Uses the same scaling matrix as paint and applyPaintTransform.
  return result.addWithPaintTransform(Matrix::scaling(scale_, scale_), position,
                                      [kid](HitTestResult& r, Offset p) { return kid->hitTest(r, p); });
}

}  // namespace toolkit
