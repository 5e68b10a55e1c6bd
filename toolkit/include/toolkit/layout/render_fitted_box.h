// toolkit::RenderFittedBox: lays its child out unconstrained and scales it
// (and positions it by an alignment) to fit itself. The box takes the
// largest size the constraints allow for the child's proportions.
#pragma once

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_fit.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

class RenderFittedBox final : public SingleChildRenderBox {
 public:
  RenderFittedBox(BoxFit fit, Alignment alignment, Clip clipBehavior)
      : fit_(fit), alignment_(alignment), clip_(clipBehavior) {}

  void setFit(BoxFit fit);
  void setAlignment(Alignment alignment);
  void setClipBehavior(Clip clip);
  // Child coordinates → this box's (after layout).
  Matrix childTransform() const { return transform_; }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  void applyPaintTransform(const RenderBox& child, Matrix& transform) const override;
  const char* debugName() const override { return "RenderFittedBox"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  void updateTransform();

  BoxFit fit_;
  Alignment alignment_;
  Clip clip_;
  Matrix transform_;
  bool overflows_ = false;
};

}  // namespace toolkit
