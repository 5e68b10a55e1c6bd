// toolkit::Viewport: slivers shown through a window onto a scroll position
// (see RenderViewport). Scrollable views build one inside their Scrollable.
#pragma once

#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/render_viewport.h"
#include "toolkit/theme/media_query.h"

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

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    auto box = std::make_unique<RenderViewport>(axis, position, cacheExtent, clipBehavior, sizing);
    box->setOrder(order);
    box->setPixelRatio(pixelRatio);
    box->setWindowUncovered(windowUncovered(context));
    return box;
  }
  void updateRenderBox(BuildContext& context, RenderViewport& box) const {
    box.setAxis(axis);
    box.setOrder(order);
    box.setPosition(position);
    box.setCacheExtent(cacheExtent);
    box.setClip(clipBehavior);
    box.setSizing(sizing);
    box.setPixelRatio(pixelRatio);
    box.setWindowUncovered(windowUncovered(context));
  }

  // What of the window the bars along its edges leave uncovered: all but
  // MediaQuery's padding, on the sides that have some.
  static Rect windowUncovered(BuildContext& context) {
    Rect uncovered = Rect::largest();
    const MediaQueryData* media = MediaQuery::maybeOf(context);
    if (!media) return uncovered;
    const EdgeInsets& padding = media->padding;
    if (padding.left > 0) uncovered.left = padding.left;
    if (padding.top > 0) uncovered.top = padding.top;
    if (padding.right > 0) uncovered.right = media->size.width - padding.right;
    if (padding.bottom > 0) uncovered.bottom = media->size.height - padding.bottom;
    return uncovered;
  }
};

}  // namespace toolkit
