// toolkit::SliverCollapsingHeader: a pinned header that shrinks as the
// content scrolls (see RenderSliverCollapsingHeader), built for the length
// it has at each moment, for headers whose look follows their height.
//
//   CustomScrollView{.slivers = {
//       SliverCollapsingHeader{.minExtent = inset + 56, .maxExtent = inset + 320,
//           .builder = [](BuildContext&, double height) -> ViewRef {
//             const double t = std::clamp((inset + 320 - height) / 264, 0.0, 1.0);
//             return Stack{...};  // laid out from t
//           }},
//       SliverList{...}}}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/render_view.h"
#include "toolkit/scroll/render_sliver_collapsing_header.h"

namespace toolkit {

struct SliverCollapsingHeader : RenderView {
  double minExtent = 56;
  double maxExtent = 200;
  std::function<ViewRef(BuildContext&, double extent)> builder;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSliverCollapsingHeader>(minExtent, maxExtent);
  }
  void updateRenderBox(BuildContext&, RenderSliverCollapsingHeader& box) const { box.setExtents(minExtent, maxExtent); }
  std::unique_ptr<Node> createNode() const;
};

}  // namespace toolkit
