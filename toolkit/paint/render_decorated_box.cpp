/*
 * Paints a box decoration behind or in front of the box's children, depending on its position.
 * Setters repaint only on change. Hit testing on the box itself is decided by the decoration's own
 * shape.
 */
#include "toolkit/paint/render_decorated_box.h"

#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderDecoratedBox::setDecoration(const BoxDecoration& decoration) {
  if (decoration_ == decoration) return;
  decoration_ = decoration;
  markNeedsPaint();
}

void RenderDecoratedBox::setPosition(DecorationPosition position) {
  if (position_ == position) return;
  position_ = position;
  markNeedsPaint();
}

// The decoration covers the whole box. Its position picks whether it paints before or after the
// children.
void RenderDecoratedBox::paint(PaintingContext& context, Offset offset) {
  const Rect rect = Rect::fromOffsetSize(offset, size());
  if (position_ == DecorationPosition::background) decoration_.paint(context.canvas(), rect);
  paintChildren(context, offset);
  if (position_ == DecorationPosition::foreground) decoration_.paint(context.canvas(), rect);
}

// The position is local, checked against the decoration at the box's size.
bool RenderDecoratedBox::hitTestSelf(Offset position) { return decoration_.hitTest(size(), position); }

}  // namespace toolkit
