// toolkit::AspectRatio: a box of a fixed width:height ratio (16.0 / 9 …).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_aspect_ratio.h"

namespace toolkit {

struct AspectRatio : RenderView {
  double aspectRatio = 1;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderAspectRatio>(aspectRatio);
  }
  void updateRenderBox(BuildContext&, RenderAspectRatio& box) const { box.setAspectRatio(aspectRatio); }
};

}  // namespace toolkit
