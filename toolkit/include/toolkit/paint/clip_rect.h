// toolkit::ClipRect: its child, cut off at its bounds.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_clip.h"

namespace toolkit {

struct ClipRect : RenderView {
  Clip clipBehavior = Clip::hardEdge;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderClip>(ClipShape{}, clipBehavior);
  }
  void updateRenderBox(BuildContext&, RenderClip& box) const { box.setClipBehavior(clipBehavior); }
};

}  // namespace toolkit
