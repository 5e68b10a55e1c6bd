// toolkit::FittedBox: scales its child to fit the available space. The app
// uses BoxFit::scaleDown: a child that fits keeps its size; a larger one is
// shrunk with its proportions kept (never enlarged).
//
//   FittedBox{.fit = BoxFit::scaleDown, .child = ...}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_fitted_box.h"

namespace toolkit {

struct FittedBox : RenderView {
  BoxFit fit = BoxFit::contain;
  Alignment alignment = Alignment::center();
  Clip clipBehavior = Clip::none;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderFittedBox>(fit, alignment, clipBehavior);
  }
  void updateRenderBox(BuildContext&, RenderFittedBox& box) const {
    box.setFit(fit);
    box.setAlignment(alignment);
    box.setClipBehavior(clipBehavior);
  }
};

}  // namespace toolkit
