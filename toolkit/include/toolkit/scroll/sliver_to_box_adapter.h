// toolkit::SliverToBoxAdapter: an ordinary view as one piece of a
// CustomScrollView.
//
//   CustomScrollView{.slivers = {SliverToBoxAdapter{.child = header}, SliverList{...}}}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/render_sliver_to_box_adapter.h"

namespace toolkit {

struct SliverToBoxAdapter : RenderView {
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSliverToBoxAdapter>();
  }
  std::unique_ptr<Node> createNode() const { return std::make_unique<SliverChildNode>(); }
};

}  // namespace toolkit
