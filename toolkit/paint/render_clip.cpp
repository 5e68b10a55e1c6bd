/*
 * Clips a child to a rectangle, rounded rectangle, oval or rounded superellipse covering the box's
 * own bounds. Setters repaint only on an actual change. Painting wraps the child in a canvas clip
 * unless clipping is off. Hit testing rejects points outside non-rectangular shapes, so taps match
 * what is visible.
 */
#include "toolkit/paint/render_clip.h"

#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderClip::setShape(const ClipShape& shape) {
  if (shape_ == shape) return;
  shape_ = shape;
  markNeedsPaint();
}

void RenderClip::setClipBehavior(Clip clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  markNeedsPaint();
}

// Builds the shape for the box placed at `offset`. It is used for the superellipse clip, which the
// canvas has no direct call for, and for hit tests.
engine::Path RenderClip::clipPath(Offset offset) const {
  const Rect r = Rect::fromOffsetSize(offset, size());
  engine::Path path;
  switch (shape_.kind) {
    case ClipShape::Kind::rect:
      path.addRect(r);
      break;
    case ClipShape::Kind::roundedRect:
      path.addRRect(shape_.borderRadius.toRRect(r));
      break;
    case ClipShape::Kind::oval:
      path.addOval(r);
      break;
    case ClipShape::Kind::superellipse:
      path.addRoundedSuperellipse(r, shape_.radius);
      break;
  }
  return path;
}

void RenderClip::paint(PaintingContext& context, Offset offset) {
  RenderBox* kid = child();
  if (!kid) return;
  // With clipping off, the child paints unclipped and no canvas state is saved.
  if (clip_ == Clip::none) {
    context.paintChild(*kid, offset);
    return;
  }
  // Clip::antiAlias turns anti-aliasing on; any other enabled behaviour clips with it off.
  const auto aa = clip_ == Clip::antiAlias ? engine::AntiAlias::on : engine::AntiAlias::off;
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  const Rect r = Rect::fromOffsetSize(offset, size());
  switch (shape_.kind) {
    case ClipShape::Kind::rect:
      canvas.clipRect(r, aa);
      break;
    case ClipShape::Kind::roundedRect:
      canvas.clipRRect(shape_.borderRadius.toRRect(r), aa);
      break;
    case ClipShape::Kind::oval:
      canvas.clipOval(r, aa);
      break;
    case ClipShape::Kind::superellipse:
      canvas.clipPath(clipPath(offset), aa);
      break;
  }
  // The child paints between save and restore, so the clip affects only it.
  context.paintChild(*kid, offset);
  canvas.restore();
}

bool RenderClip::hitTest(HitTestResult& result, Offset position) {
  // A point is checked against the shape only when clipping is on and the shape is not a
  // rectangle. The path is built at zero offset because the position is in the box's own
  // coordinates.
  if (clip_ != Clip::none && shape_.kind != ClipShape::Kind::rect && !clipPath({}).contains(position)) return false;
  return SingleChildRenderBox::hitTest(result, position);
}

}  // namespace toolkit
