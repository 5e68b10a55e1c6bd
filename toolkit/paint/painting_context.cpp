/*
 * Paints render boxes into a canvas. A child that is not a repaint boundary paints straight into
 * the current canvas. A boundary is recorded into its own picture, kept until it needs painting
 * again, and drawn as a layer at the child's offset.
 */
#include "toolkit/paint/painting_context.h"

#include "toolkit/layout/render_box.h"

namespace toolkit {

void PaintingContext::paintChild(RenderBox& child, Offset offset) {
  if (!child.isRepaintBoundary()) {
    child.paint(*this, offset);
    child.needsPaint_ = false;
    return;
  }
  // A clean boundary reuses its cached picture; only a dirty one is recorded again.
  if (child.needsPaint()) {
    child.setCachedPicture(record(child));
  }
  canvas_.save();
  canvas_.translate(offset.x, offset.y);
  canvas_.drawLayer(child.layer());
  canvas_.restore();
}

// Records at zero offset on a fresh canvas, so the picture is position-free. `paintChild` supplies
// the offset by translating. Clears the needs-paint flag.
engine::Picture PaintingContext::record(RenderBox& box) {
  engine::Canvas canvas;
  PaintingContext context(canvas);
  box.paint(context, {});
  box.needsPaint_ = false;
  return canvas.finishRecording();
}

}  // namespace toolkit
