// toolkit::LimitedBox: a size cap that applies only where the parent sets
// no bound (in a Column's main axis, in a scroll view).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_limited_box.h"

namespace toolkit {

struct LimitedBox : RenderView {
  double maxWidth = kInfinity;
  double maxHeight = kInfinity;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderLimitedBox>(maxWidth, maxHeight);
  }
  void updateRenderBox(BuildContext&, RenderLimitedBox& box) const {
    box.setMaxWidth(maxWidth);
    box.setMaxHeight(maxHeight);
  }
};

}  // namespace toolkit
