// toolkit::SliverGrid: a lazy grid as one piece of a CustomScrollView (see
// RenderSliverGrid and GridDelegate).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/grid_delegate.h"
#include "toolkit/scroll/render_sliver_grid.h"
#include "toolkit/scroll/sliver_child_delegate.h"
#include "toolkit/scroll/sliver_children_node.h"

namespace toolkit {

struct SliverGrid : RenderView {
  GridDelegate gridDelegate;
  SliverChildDelegate delegate;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSliverGrid>(gridDelegate);
  }
  void updateRenderBox(BuildContext&, RenderSliverGrid& box) const { box.setDelegate(gridDelegate); }
  std::unique_ptr<Node> createNode() const { return std::make_unique<SliverChildrenNodeOf<SliverGrid>>(); }
};

}  // namespace toolkit
