// toolkit::SliverPadding: room around a sliver that scrolls with it.
//
//   SliverPadding{.padding = EdgeInsets::symmetric(16, 8), .sliver = SliverList{...}}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/scroll/render_sliver_padding.h"

namespace toolkit {

struct SliverPadding : RenderView {
  EdgeInsets padding;
  // A sliver view.
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSliverPadding>(padding);
  }
  void updateRenderBox(BuildContext&, RenderSliverPadding& box) const { box.setPadding(padding); }
  std::unique_ptr<Node> createNode() const { return std::make_unique<SliverChildNode>(); }
};

}  // namespace toolkit
