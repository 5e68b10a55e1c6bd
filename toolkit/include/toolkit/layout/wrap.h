// toolkit::Wrap: children in runs that wrap (see RenderWrap), in reading
// order: a horizontal wrap fills its runs from the right under an rtl
// Directionality.
//
//   Wrap{.spacing = 8, .runSpacing = 8, .children = chips}
#pragma once

#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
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

  WrapSettings settings(BuildContext& context) const {
    return WrapSettings{
        direction, alignment, spacing, runAlignment, runSpacing, crossAxisAlignment, Directionality::of(context)};
  }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderWrap>(settings(context));
  }
  void updateRenderBox(BuildContext& context, RenderWrap& box) const { box.setSettings(settings(context)); }
};

}  // namespace toolkit
