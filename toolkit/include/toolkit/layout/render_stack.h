// toolkit::RenderStack: children on top of each other, the last on top.
//
// Non-positioned children decide the stack's size (the largest of them, or
// as large as allowed when there are none) and are placed by the alignment.
// Positioned children are then placed by their edges and sizes relative to
// the stack; they may lie partly or wholly outside it, and then paint
// outside unless the stack clips (Clip::hardEdge, the default, clips to the
// stack; Clip::none lets them show). The clip follows layout: a child that
// paints past its own box (a transform, a shadow) while placed inside the
// stack is not clipped here and needs a clip of its own. Hits count only
// inside the stack.
// A child's start and end edges are its left and right in left-to-right
// text, its right and left in right-to-left text (given both ways, the
// directional one wins).
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/multi_child_render_box.h"
#include "toolkit/layout/stack_parent_data.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

enum class StackFit {
  loose,        // non-positioned children get loosened constraints
  expand,       // … the biggest size, tightly
  passthrough,  // … the stack's own constraints
};

class RenderStack final : public MultiChildRenderBox {
 public:
  RenderStack(Alignment alignment, StackFit fit, Clip clip,
              engine::TextDirection textDirection = engine::TextDirection::ltr)
      : alignment_(alignment), fit_(fit), clip_(clip), textDirection_(textDirection) {}

  void setAlignment(Alignment alignment);
  void setTextDirection(engine::TextDirection direction);
  void setFit(StackFit fit);
  void setClipBehavior(Clip clip);
  // Some child reaches outside the stack.
  bool hasVisualOverflow() const { return overflows_; }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderStack"; }

 protected:
  void performLayout() override;
  std::unique_ptr<ParentData> createChildParentData() const override;

 private:
  void layoutPositioned(RenderBox& child, const StackParentData& data);

  Alignment alignment_;
  StackFit fit_;
  Clip clip_;
  engine::TextDirection textDirection_;
  bool overflows_ = false;
};

}  // namespace toolkit
