// toolkit::SliverList: a lazy list as one piece of a CustomScrollView (see
// RenderSliverList). `itemExtent` fixes every item's length; otherwise each
// item is as long as it wants to be.
//
//   SliverList{.delegate = {.builder = row, .itemCount = rows.size()}}
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/render_sliver_list.h"
#include "toolkit/scroll/sliver_child_delegate.h"
#include "toolkit/scroll/sliver_children_node.h"

namespace toolkit {

struct SliverList : RenderView {
  SliverChildDelegate delegate;
  std::optional<double> itemExtent;
  // Each item this fraction of the viewport long (pages).
  std::optional<double> viewportFraction;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSliverList>(itemExtent, viewportFraction);
  }
  void updateRenderBox(BuildContext&, RenderSliverList& box) const {
    box.setItemExtent(itemExtent);
    box.setViewportFraction(viewportFraction);
  }
  std::unique_ptr<Node> createNode() const { return std::make_unique<SliverChildrenNodeOf<SliverList>>(); }
};

}  // namespace toolkit
