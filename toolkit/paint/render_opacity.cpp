/*
 * Paints a child at an opacity held in [0, 1]. The child is painted directly when opaque, skipped
 * when fully transparent, and composited through an opacity layer in between.
 */
#include "toolkit/paint/render_opacity.h"

#include <algorithm>

#include "engine/paint/paint.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

// Values outside the range are clamped: -0.5 becomes 0 and 2 becomes 1.
RenderOpacity::RenderOpacity(double opacity) : opacity_(std::clamp(opacity, 0.0, 1.0)) {}

void RenderOpacity::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  markNeedsPaint();
}

void RenderOpacity::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  // Zero opacity paints nothing at all, not even the child.
  if (!kid || opacity_ <= 0) return;
  if (opacity_ >= 1) {
    context.paintChild(*kid, offset);
    return;
  }
  engine::Canvas& canvas = context.canvas();
  // An unbounded layer, with the opacity applied when the layer is composited.
  canvas.saveLayer(std::nullopt, engine::Paint::withOpacity(opacity_));
  context.paintChild(*kid, offset);
  canvas.restore();
}

}  // namespace toolkit
