// toolkit::Opacity: its child, partly transparent.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_opacity.h"

namespace toolkit {

struct Opacity : RenderView {
  // 1 is the default and leaves the child unchanged; the value reaches RenderOpacity both when the
  // box is made and on every update.
  double opacity = 1;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderOpacity>(opacity); }
  // On a rebuild, the existing RenderOpacity is kept and only its opacity is replaced.
  void updateRenderBox(BuildContext&, RenderOpacity& box) const { box.setOpacity(opacity); }
};

}  // namespace toolkit
