// toolkit::RenderColoredBox: fills its bounds with a colour behind its
// child; always counts as hit.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderColoredBox final : public SingleChildRenderBox {
 public:
  explicit RenderColoredBox(Color color) : color_(color) {}

  void setColor(Color color);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderColoredBox"; }

 protected:
  bool hitTestSelf(Offset) override { return true; }

 private:
  Color color_;
};

}  // namespace toolkit
