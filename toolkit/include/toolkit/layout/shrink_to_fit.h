// toolkit::ShrinkToFit: a child that keeps to the space it is given, shrunk
// as a whole (text, gaps and all) when it would not. It is laid out at the
// width given, or at `minWidth` when that is more; when it is then too wide
// or taller than the height given, it is laid out again at the width that,
// shrunk just enough to fit, fills the width given, and it is painted and
// hit at that scale. A child that fits is left alone (never enlarged).
//
//   ShrinkToFit{.minWidth = 280, .child = Column{...}}   // never past the bottom, never squeezed below 280
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_shrink_to_fit.h"

namespace toolkit {

struct ShrinkToFit : RenderView {
  // The least width the child is laid out at, in its own (unshrunk) pixels.
  double minWidth = 0;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderShrinkToFit>(minWidth);
  }
  void updateRenderBox(BuildContext&, RenderShrinkToFit& box) const { box.setMinWidth(minWidth); }
};

}  // namespace toolkit
