// toolkit::RenderGradientMask: paints its child through a gradient of
// opacities: where the gradient's colour is opaque the child shows, where
// it is transparent the child fades out (only the colours' alpha counts).
// A list that fades out at its ends:
//
//   LinearGradient{.begin = Alignment::topCenter(), .end = Alignment::bottomCenter(),
//                  .colors = {clear, ink, ink, clear}, .stops = {0, 0.16, 0.84, 1}}
#pragma once

#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/box_decoration.h"

namespace toolkit {

class RenderGradientMask final : public SingleChildRenderBox {
 public:
  explicit RenderGradientMask(LinearGradient gradient) : gradient_(std::move(gradient)) {}
  void setGradient(const LinearGradient& gradient);

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderGradientMask"; }

 private:
  LinearGradient gradient_;
};

}  // namespace toolkit
