/*
 * Scales and positions its child to fit this box by a BoxFit mode and an alignment. Layout sizes
 * the child first, then sizes this box near the child's aspect ratio and computes transform_,
 * which paint, hit testing and applyPaintTransform all reuse. Clipping is applied only when the
 * fit crops the child.
 */
#include "toolkit/layout/render_fitted_box.h"

#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderFittedBox::setFit(BoxFit fit) {
  if (fit_ == fit) return;
  fit_ = fit;
  markNeedsLayout();
}

void RenderFittedBox::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderFittedBox::setClipBehavior(Clip clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  // Clip behavior only affects painting, so no layout is needed.
  markNeedsPaint();
}

void RenderFittedBox::performLayout() {
  const BoxConstraints& c = constraints();
  RenderBox* kid = child();
  if (!kid) {
    setSize(c.smallest());
    transform_ = {};
    return;
  }
  // The child is laid out with default constraints, not this box's, so its natural size drives the
  // fit.
  kid->layout(BoxConstraints{}, ParentUsesSize::yes);
  const Size k = kid->size();
  if (fit_ == BoxFit::scaleDown) {
    // Never larger than the child: keep its size when it fits.
    setSize(c.constrain(c.loosen().constrainSizeAndAttemptToPreserveAspectRatio(k)));
  } else {
    setSize(c.constrainSizeAndAttemptToPreserveAspectRatio(k));
  }
  updateTransform();
}

void RenderFittedBox::updateTransform() {
  const RenderBox* kid = child();
  if (!kid || kid->size().isEmpty() || size().isEmpty()) {
    // A zero scale marks the degenerate case; paint() skips painting when the determinant is zero.
    transform_ = Matrix::scaling(0, 0);
    overflows_ = false;
    return;
  }
  const FitRects rects = fitRects(fit_, alignment_, kid->size(), Rect::fromOffsetSize({}, size()));
  // Maps the source rectangle onto the destination. For a 100x50 child in a 200x200 box with
  // contain, the destination is 200x100; with an alignment that places it at (0,50), sx and sy are
  // 2 and the translation is (0,50).
  const double sx = rects.destination.width() / rects.source.width();
  const double sy = rects.destination.height() / rects.source.height();
  transform_ = Matrix::translation(rects.destination.left - rects.source.left * sx,
                                   rects.destination.top - rects.source.top * sy)
                   .preConcat(Matrix::scaling(sx, sy));
  // The child overflows only when the source crops part of it.
  overflows_ = rects.source.width() < kid->size().width || rects.source.height() < kid->size().height;
}

void RenderFittedBox::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid || transform_.determinant() == 0) return;
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  // The clip is set in this box's coordinates, before the translation and scale.
  if (clip_ != Clip::none && overflows_) {
    canvas.clipRect(Rect::fromOffsetSize(offset, size()),
                    clip_ == Clip::antiAlias ? engine::AntiAlias::on : engine::AntiAlias::off);
  }
  canvas.translate(offset.x, offset.y);
  canvas.transform(transform_);
  // The child is painted at zero because transform_ already includes its placement.
  context.paintChild(*kid, {});
  canvas.restore();
}

void RenderFittedBox::applyPaintTransform(const RenderBox&, Matrix& transform) const {
  // Only transform_ is applied, matching how paint draws the child.
  transform = transform.preConcat(transform_);
}

bool RenderFittedBox::hitTestChildren(HitTestResult& result, Offset position) {
  RenderBox* kid = child();
  if (!kid) return false;
  // The position is mapped through transform_ into the child's coordinates.
  return result.addWithPaintTransform(transform_, position,
                                      [kid](HitTestResult& r, Offset p) { return kid->hitTest(r, p); });
}

}  // namespace toolkit
