// toolkit::SizeReporter: its child, and a callback told the child's size
// after layout (see RenderSizeReporter): once when first laid out, then
// once per frame in which the size changed.
//
//   SizeReporter{.onSize = [this](Size s) { setState([&] { headerHeight_ = s.height; }); },
//                .child = header}
#pragma once

#include <functional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_size_reporter.h"

namespace toolkit {

struct SizeReporter : RenderView {
  std::function<void(Size)> onSize;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSizeReporter>(onSize);
  }
  void updateRenderBox(BuildContext&, RenderSizeReporter& box) const { box.setOnSize(onSize); }
};

}  // namespace toolkit
