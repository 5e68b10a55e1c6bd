// toolkit::BackdropFilter: a Gaussian blur of the backdrop behind its box,
// under its child. Usually inside a ClipRRect that shapes the pane.
//
//   ClipRRect{.borderRadius = r, .child = BackdropFilter{.sigmaX = 20, .sigmaY = 20,
//       .child = ColoredBox{.color = tint}}}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_backdrop_filter.h"

namespace toolkit {

struct BackdropFilter : RenderView {
  double sigmaX = 0;
  double sigmaY = 0;
  ViewRef child;
  Key key;

  engine::ImageFilter filter() const { return engine::ImageFilter::blur(sigmaX, sigmaY, engine::TileMode::clamp); }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderBackdropFilter>(filter());
  }
  void updateRenderBox(BuildContext&, RenderBackdropFilter& box) const { box.setFilter(filter()); }
};

}  // namespace toolkit
