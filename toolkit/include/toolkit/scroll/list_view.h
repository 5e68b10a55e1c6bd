// toolkit::ListView: a scrolling list, built lazily: only the items in
// view (and a little around it) exist; the others are built as they scroll
// in and dropped as they scroll out. Give `children`, or `itemBuilder` with
// `itemCount` (without a count the list ends where the builder first gives
// null), optionally with `separatorBuilder` between items.
//
//   ListView{.controller = &scroll_, .padding = EdgeInsets::all(16),
//            .itemBuilder = [&](BuildContext&, int i) -> ViewRef { return Tile(rows[i]); },
//            .itemCount = int(rows.size())}
//
// With `sizing` shrinkWrap the list is as long as its items (a short list
// inside a column or a sheet). Items with keys keep their state when the
// list is rebuilt in another order.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/clip.h"
#include "toolkit/scroll/render_viewport.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/sliver_child_delegate.h"

namespace toolkit {

struct ListView : StatelessView {
  Axis axis = Axis::vertical;
  ScrollController* controller = nullptr;
  ScrollPhysics physics;
  ViewportSizing sizing = ViewportSizing::fill;
  std::optional<EdgeInsets> padding;
  // Every item this long (faster: items go by index).
  std::optional<double> itemExtent;
  double cacheExtent = kDefaultCacheExtent;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<ViewRef> children;
  std::function<ViewRef(BuildContext&, int index)> itemBuilder;
  std::optional<int> itemCount;
  std::function<ViewRef(BuildContext&, int index)> separatorBuilder;
  // Where the item with `key` is now (see SliverChildDelegate).
  std::function<std::optional<int>(const Key& key)> findChildIndex;
  Key key;

  ViewRef build(BuildContext& context) const;
  // The item source the fields describe.
  SliverChildDelegate delegate() const;
};

}  // namespace toolkit
