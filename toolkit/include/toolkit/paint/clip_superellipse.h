// toolkit::ClipSuperellipse: its child, cut off at a rounded superellipse
// (corners that ease into the sides) of its size.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_clip.h"

namespace toolkit {

struct ClipSuperellipse : RenderView {
  double radius = 0;
  Clip clipBehavior = Clip::antiAlias;
  ViewRef child;
  Key key;

  ClipShape shape() const { return ClipShape{ClipShape::Kind::superellipse, {}, radius}; }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderClip>(shape(), clipBehavior);
  }
  void updateRenderBox(BuildContext&, RenderClip& box) const {
    box.setShape(shape());
    box.setClipBehavior(clipBehavior);
  }
};

}  // namespace toolkit
