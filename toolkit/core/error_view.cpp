/*
 * ErrorView's render box, which paints its whole area in a solid color.
 */
#include "toolkit/core/error_view.h"

#include "engine/paint/paint.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

namespace {

class RenderErrorBox final : public RenderBox {
 public:
  const char* debugName() const override { return "RenderErrorBox"; }

 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    // Takes the maximum on each bounded axis, else 100, then clamps to the constraints: with max
    // width 300 and unbounded height it asks for 300 by 100.
    setSize(c.constrain({c.hasBoundedWidth() ? c.maxWidth : 100.0, c.hasBoundedHeight() ? c.maxHeight : 100.0}));
  }
  void paint(PaintingContext& context, Offset offset) override {
    context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), engine::Paint::fill(Color(0xFFB00020)));
  }
};

}  // namespace

std::unique_ptr<RenderBox> ErrorView::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderErrorBox>();
}

}  // namespace toolkit
