// toolkit::ClipOval: its child, cut off at the oval inscribed in its size
// (a circle when square).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_clip.h"

namespace toolkit {

struct ClipOval : RenderView {
  Clip clipBehavior = Clip::antiAlias;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderClip>(ClipShape{ClipShape::Kind::oval, {}, 0}, clipBehavior);
  }
  void updateRenderBox(BuildContext&, RenderClip& box) const { box.setClipBehavior(clipBehavior); }
};

}  // namespace toolkit
