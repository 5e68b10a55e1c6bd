// toolkit::RenderLimitedBox: caps its child's size where the constraints
// are unbounded (and only there).
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderLimitedBox final : public SingleChildRenderBox {
 public:
  RenderLimitedBox(double maxWidth, double maxHeight) : maxWidth_(maxWidth), maxHeight_(maxHeight) {}

  void setMaxWidth(double maxWidth);
  void setMaxHeight(double maxHeight);

  const char* debugName() const override { return "RenderLimitedBox"; }

 protected:
  void performLayout() override;

 private:
  double maxWidth_;
  double maxHeight_;
};

}  // namespace toolkit
