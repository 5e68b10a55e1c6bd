// toolkit::PaintingContext: what a render box paints into: the frame's
// canvas, and the way to paint a child (a repaint boundary is drawn as its
// layer, by reference, recorded again only when it needs painting).
#pragma once

#include "engine/paint/canvas.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

class RenderBox;

class PaintingContext {
 public:
  explicit PaintingContext(engine::Canvas& canvas) : canvas_(canvas) {}

  engine::Canvas& canvas() const { return canvas_; }
  // Paints `child` with its top-left corner at `offset` (this context's
  // coordinates).
  void paintChild(RenderBox& child, Offset offset);

  // Records `box` (a repaint boundary, or any box) on its own, at the origin.
  [[nodiscard]] static engine::Picture record(RenderBox& box);

 private:
  engine::Canvas& canvas_;
};

}  // namespace toolkit
