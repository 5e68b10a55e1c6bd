#include "toolkit/paint/render_gradient_mask.h"

#include <memory>

#include "engine/paint/gradient.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderGradientMask::setGradient(const LinearGradient& gradient) {
  if (gradient_ == gradient) return;
  gradient_ = gradient;
  markNeedsPaint();
}

void RenderGradientMask::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid) return;
  if (gradient_.colors.empty()) {
    paintChildren(context, offset);
    return;
  }
  const Rect bounds = Rect::fromOffsetSize(offset, size());
  engine::Canvas& canvas = context.canvas();
  // The child in a layer of its own, then the gradient keeps of it only
  // as much as its alpha says.
  canvas.saveLayer(bounds, engine::Paint{});
  paintChildren(context, offset);
  engine::Paint mask;
  mask.blendMode = engine::BlendMode::dstIn;
  mask.shader = std::make_shared<const engine::Gradient>(engine::Gradient::linear(
      bounds.topLeft() + gradient_.begin.withinSize(bounds.size()),
      bounds.topLeft() + gradient_.end.withinSize(bounds.size()), gradient_.colors, gradient_.stops));
  canvas.drawRect(bounds, mask);
  canvas.restore();
}

}  // namespace toolkit
