/*
 * Shifts a child by a fraction of this box's own size, snapped to device pixels at the set pixel
 * ratio. Painting, hit testing and the paint transform all use the same `shift`, so the drawn
 * child, its hit area and coordinate conversions agree. Changes only repaint, since the shift does
 * not affect layout.
 */
#include "toolkit/paint/render_fractional_translation.h"

#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/device_pixels.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderFractionalTranslation::setTranslation(Offset translation) {
  if (translation_ == translation) return;
  translation_ = translation;
  markNeedsPaint();
}

void RenderFractionalTranslation::setPixelRatio(double ratio) {
  if (pixelRatio_ == ratio) return;
  pixelRatio_ = ratio;
  markNeedsPaint();
}

// Fractions scale by the box's size before snapping. A translation of (0.5, -0.25) on a 200×80 box
// gives (100, -20).
Offset RenderFractionalTranslation::shift() const {
  return onDevicePixels(Offset{translation_.x * size().width, translation_.y * size().height}, pixelRatio_);
}

void RenderFractionalTranslation::paint(PaintingContext& context, Offset offset) {
  if (RenderBox* kid = child()) context.paintChild(*kid, offset + shift());
}

bool RenderFractionalTranslation::hitTest(HitTestResult& result, Offset position) {
  RenderBox* kid = child();
  if (!kid) return false;
  const bool hit =
      result.addWithPaintOffset(shift(), position, [kid](HitTestResult& r, Offset p) { return kid->hitTest(r, p); });
  // The box adds itself only when its child was hit; without a child nothing is hit.
  if (hit) result.add(*this);
  return hit;
}

// The child's parent-data offset is added to the shift, so the transform maps the child's space
// into this box's.
void RenderFractionalTranslation::applyPaintTransform(const RenderBox& child, Matrix& transform) const {
  const Offset s = shift() + child.parentData()->offset;
  transform = transform.preConcat(Matrix::translation(s.x, s.y));
}

}  // namespace toolkit
