// toolkit::RenderFractionalTranslation: paints its child moved by a fraction
// of its own size ((1, 0) moves it one width to the right). Layout is not
// affected; hits follow the child to where it shows.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderFractionalTranslation final : public SingleChildRenderBox {
 public:
  explicit RenderFractionalTranslation(Offset translation) : translation_(translation) {}

  void setTranslation(Offset translation);
  Offset translation() const { return translation_; }
  // Rounds the move to whole device pixels at `ratio` (0: none), so a
  // child sliding from frame to frame moves by whole pixels.
  void setPixelRatio(double ratio);

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderBox& child, Matrix& transform) const override;
  const char* debugName() const override { return "RenderFractionalTranslation"; }

 private:
  Offset shift() const;

  Offset translation_;
  double pixelRatio_ = 0;
};

}  // namespace toolkit
