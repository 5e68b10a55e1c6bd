// toolkit::Row and toolkit::Column: children side by side or stacked (see
// RenderFlex). Flexible, Expanded and Spacer share out the free space.
//
//   Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
//       .children = {Text{.text = "a"}, Expanded{.child = ...}, Icon{...}}}
#pragma once

#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/render_flex.h"

namespace toolkit {

template <Axis A>
struct FlexView : RenderView {
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  double spacing = 0;
  std::vector<ViewRef> children;
  Key key;

  FlexSettings settings(BuildContext& context) const {
    return FlexSettings{A, mainAxisAlignment, mainAxisSize, crossAxisAlignment, Directionality::of(context), spacing};
  }
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderFlex>(settings(context));
  }
  void updateRenderBox(BuildContext& context, RenderFlex& box) const { box.setSettings(settings(context)); }
};

using Row = FlexView<Axis::horizontal>;
using Column = FlexView<Axis::vertical>;

}  // namespace toolkit
