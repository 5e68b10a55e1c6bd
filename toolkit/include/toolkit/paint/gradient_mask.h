// toolkit::GradientMask: its child faded by a gradient of opacities (see
// RenderGradientMask).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_gradient_mask.h"

namespace toolkit {

struct GradientMask : RenderView {
  LinearGradient gradient;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderGradientMask>(gradient);
  }
  void updateRenderBox(BuildContext&, RenderGradientMask& box) const { box.setGradient(gradient); }
};

}  // namespace toolkit
