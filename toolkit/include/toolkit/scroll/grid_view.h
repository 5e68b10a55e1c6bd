// toolkit::GridView: a scrolling grid of equal tiles, built lazily row by
// row (see GridDelegate).
//
//   GridView{.gridDelegate = {.maxCrossAxisExtent = 360, .mainAxisExtent = 96,
//                             .mainAxisSpacing = 12, .crossAxisSpacing = 12},
//            .itemBuilder = tile, .itemCount = n}
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/clip.h"
#include "toolkit/scroll/grid_delegate.h"
#include "toolkit/scroll/render_viewport.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_physics.h"

namespace toolkit {

struct GridView : StatelessView {
  Axis axis = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics;
  ViewportSizing sizing = ViewportSizing::fill;
  std::optional<EdgeInsets> padding;
  GridDelegate gridDelegate;
  double cacheExtent = kDefaultCacheExtent;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<ViewRef> children;
  std::function<ViewRef(BuildContext&, int index)> itemBuilder;
  std::optional<int> itemCount;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
