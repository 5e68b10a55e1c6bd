/*
 * Render box that lays out its child at its natural size but reports a size animating from the
 * previous child size to the new one. The controller's value, shaped by the curve, selects the
 * point between from_ and to_, and the child is aligned inside the shown box.
 */
#include "toolkit/animation/render_animated_size.h"

#include "toolkit/animation/lerp.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

RenderAnimatedSize::RenderAnimatedSize(engine::Duration duration, Curve curve, Alignment alignment)
    : controller_({.value = 1, .duration = duration}), curve_(std::move(curve)), alignment_(alignment) {
  // Each controller tick asks for a new layout. The flag skips this while performLayout itself
  // restarts the controller, whose forward(0.0) notifies listeners at once.
  tick_ = controller_.addListener([this] {
    if (!inLayout_) markNeedsLayout();
  });
}

RenderAnimatedSize::~RenderAnimatedSize() = default;

void RenderAnimatedSize::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsLayout();
}

// Controller value 1 means the shown size equals to_.
Size RenderAnimatedSize::shownSize() const { return lerp(from_, to_, curve_.transform(controller_.value())); }

void RenderAnimatedSize::performLayout() {
  RenderBox* kid = child();
  if (!kid) {
    setSize(constraints().smallest());
    return;
  }
  kid->layout(constraints(), ParentUsesSize::yes);
  const Size target = kid->size();
  inLayout_ = true;
  // The first layout takes the child's size directly, without animating.
  if (!hasTarget_) {
    hasTarget_ = true;
    from_ = target;
    to_ = target;
  } else if (target != to_) {
    // A new target during an animation starts from the size on screen, so there is no jump.
    from_ = shownSize();
    to_ = target;
    // Restarts at 0 and runs to 1 over the duration.
    controller_.forward(0.0);
  }
  inLayout_ = false;
  setSize(constraints().constrain(shownSize()));
  // The child's offset comes from the alignment inside the shown size. Centred, with a 100-wide
  // box and a 60-wide child, the x offset is 20.
  kid->parentData()->offset = alignment_.inscribe(size(), target);
}

void RenderAnimatedSize::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid) return;
  const Size s = size();
  // Clipping happens only when the child is larger than the shown box, as while growing toward a
  // bigger target.
  const bool overflows = kid->size().width > s.width || kid->size().height > s.height;
  if (!overflows) {
    paintChildren(context, offset);
    return;
  }
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  canvas.clipRect(Rect::fromOffsetSize(offset, s));
  paintChildren(context, offset);
  canvas.restore();
}

}  // namespace toolkit
