// toolkit::RepaintBoundary: isolates its child's painting (see
// RenderRepaintBoundary); reach it with a GlobalKey to capture an image.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_repaint_boundary.h"

namespace toolkit {

struct RepaintBoundary : RenderView {
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderRepaintBoundary>(); }
};

}  // namespace toolkit
