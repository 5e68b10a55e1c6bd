// toolkit::CustomScrollView: a scrolling view made of slivers (lists,
// grids, boxes, padding, a pinned header), one after another. A horizontal
// one runs in reading order: under an rtl Directionality its start is at
// the right (so also ListView, GridView and SingleChildScrollView).
//
//   CustomScrollView{.physics = ScrollPhysics::alwaysScrollable(), .slivers = {
//       CollapsingHeader{...},
//       SliverToBoxAdapter{.child = info},
//       SliverList{.delegate = {.builder = tile, .itemCount = n}}}}
#pragma once

#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/paint/clip.h"
#include "toolkit/scroll/render_viewport.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_physics.h"

namespace toolkit {

struct CustomScrollView : StatelessView {
  Axis axis = Axis::vertical;
  // Not owned; may be null.
  ScrollController* controller = nullptr;
  ScrollPhysics physics;
  // shrinkWrap: as long as the content (up to the space given).
  ViewportSizing sizing = ViewportSizing::fill;
  double cacheExtent = kDefaultCacheExtent;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<ViewRef> slivers;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
