// toolkit::RenderShrinkToFit: lays its child out at the width it is given
// (at least `minWidth`) and any height, and shrinks it by one factor so that
// it fits both (see ShrinkToFit). It is as wide as the width given and as
// high as the shrunk child. Without a bounded width it is a plain proxy.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderShrinkToFit final : public SingleChildRenderBox {
 public:
  explicit RenderShrinkToFit(double minWidth) : minWidth_(minWidth) {}

  void setMinWidth(double minWidth);
  // How much the child is shrunk: 1 when it fits (after layout).
  double scale() const { return scale_; }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  void applyPaintTransform(const RenderBox& child, Matrix& transform) const override;
  const char* debugName() const override { return "RenderShrinkToFit"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  // Lays the child out `width` wide, as high as it likes; its height.
  double layoutChildAt(double width);

  double minWidth_;
  double scale_ = 1;
};

}  // namespace toolkit
