// toolkit::RenderBackdropFilter: blurs what lies behind it (within its own
// bounds and the current clip), then paints its child over the result: a
// frosted pane.
#pragma once

#include "engine/paint/image_filter.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderBackdropFilter final : public SingleChildRenderBox {
 public:
  explicit RenderBackdropFilter(engine::ImageFilter filter) : filter_(filter) {}

  void setFilter(const engine::ImageFilter& filter);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderBackdropFilter"; }

 private:
  engine::ImageFilter filter_;
};

}  // namespace toolkit
