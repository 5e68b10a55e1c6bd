// toolkit::RenderClip: clips its child to a shape of its own size: a
// rectangle, a rounded rectangle, an oval or a rounded superellipse. Points
// outside the shape do not hit the child either.
#pragma once

#include "engine/paint/path.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

struct ClipShape {
  enum class Kind { rect, roundedRect, oval, superellipse };
  Kind kind = Kind::rect;
  BorderRadius borderRadius;  // roundedRect
  double radius = 0;          // superellipse
  friend bool operator==(const ClipShape&, const ClipShape&) = default;
};

class RenderClip final : public SingleChildRenderBox {
 public:
  RenderClip(ClipShape shape, Clip clipBehavior) : shape_(shape), clip_(clipBehavior) {}

  void setShape(const ClipShape& shape);
  void setClipBehavior(Clip clip);
  // The clip outline at `offset`.
  engine::Path clipPath(Offset offset) const;

  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;
  const char* debugName() const override { return "RenderClip"; }

 private:
  ClipShape shape_;
  Clip clip_;
};

}  // namespace toolkit
