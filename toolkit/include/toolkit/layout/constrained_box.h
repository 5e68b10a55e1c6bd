// toolkit::ConstrainedBox: narrows the constraints its child gets.
//
//   ConstrainedBox{.constraints = {.minHeight = 32}, .child = ...}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_constrained_box.h"

namespace toolkit {

struct ConstrainedBox : RenderView {
  BoxConstraints constraints;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderConstrainedBox>(constraints);
  }
  void updateRenderBox(BuildContext&, RenderConstrainedBox& box) const { box.setAdditionalConstraints(constraints); }
};

}  // namespace toolkit
