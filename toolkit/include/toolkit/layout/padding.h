// toolkit::Padding: empty space around a child. Start/end insets follow
// the ambient Directionality.
//
//   Padding{.padding = EdgeInsets::all(8), .child = ...}
//   Padding{.padding = EdgeInsetsDirectional{.start = 58}, .child = ...}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/render_padding.h"

namespace toolkit {

struct Padding : RenderView {
  EdgeInsetsGeometry padding;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderPadding>(Directionality::resolve(context, padding));
  }
  void updateRenderBox(BuildContext& context, RenderPadding& box) const {
    box.setPadding(Directionality::resolve(context, padding));
  }
};

}  // namespace toolkit
