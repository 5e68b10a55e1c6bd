// toolkit::Viewport: slivers shown through a window onto a scroll position
// (see RenderViewport). Scrollable views build one inside their Scrollable.
#pragma once

#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/render_viewport.h"

namespace toolkit {

struct Viewport : RenderView {
  Axis axis = Axis::vertical;
  AxisOrder order = AxisOrder::forward;
  // Not owned (the Scrollable's).
  ScrollPosition* position = nullptr;
  double cacheExtent = kDefaultCacheExtent;
  Clip clipBehavior = Clip::hardEdge;
  ViewportSizing sizing = ViewportSizing::fill;
  // While the position moves, the content moves by whole device pixels at
  // this ratio (0: as the position does); see RenderViewport::setPixelRatio.
  double pixelRatio = 0;
  // Sliver views.
  std::vector<ViewRef> children;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    auto box = std::make_unique<RenderViewport>(axis, position, cacheExtent, clipBehavior, sizing);
    box->setOrder(order);
    box->setPixelRatio(pixelRatio);
    return box;
  }
  void updateRenderBox(BuildContext&, RenderViewport& box) const {
    box.setAxis(axis);
    box.setOrder(order);
    box.setPosition(position);
    box.setCacheExtent(cacheExtent);
    box.setClip(clipBehavior);
    box.setSizing(sizing);
    box.setPixelRatio(pixelRatio);
  }
};

}  // namespace toolkit
