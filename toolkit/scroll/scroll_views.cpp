// The build functions of the stock scroll views: each is a Scrollable
// around a Viewport of slivers.
#include "toolkit/layout/directionality.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/grid_view.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/scroll/sliver_grid.h"
#include "toolkit/scroll/sliver_list.h"
#include "toolkit/scroll/sliver_padding.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/scroll/viewport.h"

namespace toolkit {

namespace {

// The sliver is wrapped in SliverPadding only when a padding is given.
ViewRef padded(const std::optional<EdgeInsets>& padding, ViewRef sliver) {
  if (!padding) return sliver;
  return SliverPadding{.padding = *padding, .child = std::move(sliver)};
}

// A builder takes precedence over the list. With itemBuilder set, children is ignored, and
// itemCount and findChildIndex pass through unchanged.
SliverChildDelegate delegateOf(const std::vector<ViewRef>& children,
                               const std::function<ViewRef(BuildContext&, int)>& itemBuilder,
                               std::optional<int> itemCount,
                               std::function<std::optional<int>(const Key&)> findChildIndex = nullptr) {
  if (itemBuilder) return {.builder = itemBuilder, .itemCount = itemCount, .findChildIndex = std::move(findChildIndex)};
  return SliverChildDelegate::list(children);
}

}  // namespace

ViewRef CustomScrollView::build(BuildContext& context) const {
  const Axis a = axis;
  // A horizontal scroll view runs in reading order: from the right in
  // right-to-left text.
  const AxisOrder order = a == Axis::horizontal && Directionality::of(context) == TextDirection::rtl
                              ? AxisOrder::reverse
                              : AxisOrder::forward;
  // The lambda captures these fields by value, so the viewport builder keeps no reference back to
  // this view.
  const double cache = cacheExtent;
  const Clip clip = clipBehavior;
  const ViewportSizing size = sizing;
  const std::vector<ViewRef> content = slivers;
  return Scrollable{
      .axis = a,
      .order = order,
      .controller = controller,
      .physics = physics,
      .viewportBuilder = [a, order, cache, clip, size, content](BuildContext&, ScrollPosition& p) -> ViewRef {
        return Viewport{.axis = a,
                        .order = order,
                        .position = &p,
                        .cacheExtent = cache,
                        .clipBehavior = clip,
                        .sizing = size,
                        .children = content};
      }};
}

SliverChildDelegate ListView::delegate() const {
  if (itemBuilder && separatorBuilder) {
    // The separated form needs both builders. A missing itemCount gives zero items here, while the
    // plain builder form passes it on unset.
    return SliverChildDelegate::separated(itemBuilder, separatorBuilder, itemCount.value_or(0));
  }
  return delegateOf(children, itemBuilder, itemCount, findChildIndex);
}

ViewRef ListView::build(BuildContext&) const {
  return CustomScrollView{.axis = axis,
                          .controller = controller,
                          .physics = physics,
                          .sizing = sizing,
                          .cacheExtent = cacheExtent,
                          .clipBehavior = clipBehavior,
                          .slivers = {padded(padding, SliverList{.delegate = delegate(), .itemExtent = itemExtent})}};
}

// Grids pass no findChildIndex, so delegateOf falls back to its default.
ViewRef GridView::build(BuildContext&) const {
  return CustomScrollView{
      .axis = axis,
      .controller = controller,
      .physics = physics,
      .sizing = sizing,
      .cacheExtent = cacheExtent,
      .clipBehavior = clipBehavior,
      .slivers = {padded(padding, SliverGrid{.gridDelegate = gridDelegate,
                                             .delegate = delegateOf(children, itemBuilder, itemCount)})}};
}

// The single child is kept with no cache extent, and sizing stays at its default.
ViewRef SingleChildScrollView::build(BuildContext&) const {
  return CustomScrollView{.axis = axis,
                          .controller = controller,
                          .physics = physics,
                          .cacheExtent = 0,
                          .clipBehavior = clipBehavior,
                          .slivers = {padded(padding, SliverToBoxAdapter{.child = child})}};
}

}  // namespace toolkit
