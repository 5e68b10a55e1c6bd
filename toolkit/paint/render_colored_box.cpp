/*
 * Fills the box with one colour, then paints its children on top; changing the colour only
 * repaints.
 */
#include "toolkit/paint/render_colored_box.h"

#include "engine/paint/paint.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderColoredBox::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  markNeedsPaint();
}

void RenderColoredBox::paint(PaintingContext& context, Offset offset) {
  // Fully transparent colours and empty boxes draw nothing, but children are still painted.
  if (color_.alpha() > 0 && !size().isEmpty()) {
    context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), engine::Paint::fill(color_));
  }
  paintChildren(context, offset);
}

}  // namespace toolkit
