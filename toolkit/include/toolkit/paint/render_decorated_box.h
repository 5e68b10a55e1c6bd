// toolkit::RenderDecoratedBox: paints a BoxDecoration behind or over its
// child. The decorated shape counts as hit.
#pragma once

#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/box_decoration.h"

namespace toolkit {

// background paints the decoration under the child; foreground paints it over the child.
enum class DecorationPosition { background, foreground };

class RenderDecoratedBox final : public SingleChildRenderBox {
 public:
  // The decoration is taken by value and moved in, so passing a temporary avoids a copy.
  RenderDecoratedBox(BoxDecoration decoration, DecorationPosition position)
      : decoration_(std::move(decoration)), position_(position) {}

  // Returns a reference into the box, which stays valid only while the box exists.
  const BoxDecoration& decoration() const { return decoration_; }
  void setDecoration(const BoxDecoration& decoration);
  void setPosition(DecorationPosition position);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderDecoratedBox"; }

 protected:
  bool hitTestSelf(Offset position) override;

 private:
  BoxDecoration decoration_;
  DecorationPosition position_;
};

}  // namespace toolkit
