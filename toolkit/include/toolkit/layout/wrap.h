// toolkit::Wrap: children in runs that wrap (see RenderWrap).
//
//   Wrap{.spacing = 8, .runSpacing = 8, .children = chips}
#pragma once

#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_wrap.h"

namespace toolkit {

struct Wrap : RenderView {
  Axis direction = Axis::horizontal;
  WrapAlignment alignment = WrapAlignment::start;
  double spacing = 0;
  WrapAlignment runAlignment = WrapAlignment::start;
  double runSpacing = 0;
  WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
  std::vector<ViewRef> children;
  Key key;

  WrapSettings settings() const {
    return WrapSettings{direction, alignment, spacing, runAlignment, runSpacing, crossAxisAlignment};
  }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderWrap>(settings()); }
  void updateRenderBox(BuildContext&, RenderWrap& box) const { box.setSettings(settings()); }
};

}  // namespace toolkit
