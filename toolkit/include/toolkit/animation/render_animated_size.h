// toolkit::RenderAnimatedSize: takes its child's size, but when that size
// changes it grows or shrinks to the new one over `duration` (shaped by
// `curve`), the child placed by `alignment` and clipped while it is larger
// than the box.
#pragma once

#include <memory>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curve.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderAnimatedSize final : public SingleChildRenderBox {
 public:
  RenderAnimatedSize(engine::Duration duration, Curve curve, Alignment alignment);
  ~RenderAnimatedSize() override;

  void setDuration(engine::Duration duration) { controller_.setDuration(duration); }
  void setCurve(Curve curve) { curve_ = std::move(curve); }
  void setAlignment(Alignment alignment);
  bool isAnimating() const { return controller_.isAnimating(); }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderAnimatedSize"; }

 protected:
  void performLayout() override;

 private:
  Size shownSize() const;

  AnimationController controller_;
  Curve curve_;
  Alignment alignment_;
  Size from_;
  Size to_;
  bool hasTarget_ = false;
  bool inLayout_ = false;
  engine::ListenerHandle tick_;
};

}  // namespace toolkit
