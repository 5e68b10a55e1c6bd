/*
 * Draws one child through a matrix applied about a pivot point, and maps hit tests with that same
 * matrix. Each setter returns early when nothing changed and otherwise asks for a repaint. paint,
 * applyPaintTransform and hitTestChildren all rebuild the matrix through effectiveTransform, so
 * painting and hit testing stay in step. The pivot is origin_, plus an alignment point measured in
 * the box's current size when alignment_ is set.
 */
#include "toolkit/paint/render_transform.h"

#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderTransform::setTransform(const Matrix& transform) {
  if (transform_ == transform) return;
  transform_ = transform;
  markNeedsPaint();
}

void RenderTransform::setOrigin(Offset origin) {
  if (origin_ == origin) return;
  origin_ = origin;
  markNeedsPaint();
}

void RenderTransform::setAlignment(std::optional<Alignment> alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsPaint();
}

// Only hit testing reads hits_, so changing it does not ask for a repaint.
void RenderTransform::setTransformHitTests(TransformHitTests hits) { hits_ = hits; }

// With origin (10, 20) and no alignment, the code moves by (10, 20), applies transform_ and moves
// back, so the point (10, 20) stays fixed. A zero pivot skips the two extra products.
Matrix RenderTransform::effectiveTransform() const {
  Offset pivot = origin_;
  if (alignment_) pivot = pivot + alignment_->withinSize(size());
  if (pivot == Offset{}) return transform_;
  return Matrix::translation(pivot.x, pivot.y).preConcat(transform_).preConcat(Matrix::translation(-pivot.x, -pivot.y));
}

void RenderTransform::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid) return;
  const Matrix m = effectiveTransform();
  if (m.determinant() == 0) return;  // squashed flat: nothing shows
  engine::Canvas& canvas = context.canvas();
  // Save and restore keep the translation and the matrix from leaking into later painting.
  canvas.save();
  canvas.translate(offset.x, offset.y);
  canvas.transform(m);
  // The child is painted at a zero offset because the canvas already carries offset.
  context.paintChild(*kid, {});
  canvas.restore();
}

void RenderTransform::applyPaintTransform(const RenderBox&, Matrix& transform) const {
  transform = transform.preConcat(effectiveTransform());
}

// The box counts as hit only when its child was hit.
bool RenderTransform::hitTest(HitTestResult& result, Offset position) {
  if (!hitTestChildren(result, position)) return false;
  result.add(*this);
  return true;
}

bool RenderTransform::hitTestChildren(HitTestResult& result, Offset position) {
  RenderBox* kid = child();
  if (!kid) return false;
  // When hits_ is no, the child gets the position unchanged, as if the matrix were not there.
  if (hits_ == TransformHitTests::no) return kid->hitTest(result, position);
  return result.addWithPaintTransform(effectiveTransform(), position,
                                      [kid](HitTestResult& r, Offset p) { return kid->hitTest(r, p); });
}

}  // namespace toolkit
