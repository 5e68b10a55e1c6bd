// toolkit::RenderOpacity: paints its child at an opacity (0 = not at all, 1
// = as is, between: through a layer). Hit testing is unaffected.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderOpacity final : public SingleChildRenderBox {
 public:
  explicit RenderOpacity(double opacity);

  double opacity() const { return opacity_; }
  void setOpacity(double opacity);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderOpacity"; }

 private:
  double opacity_;
};

}  // namespace toolkit
