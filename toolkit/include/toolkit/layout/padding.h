// toolkit::Padding: empty space around a child.
//
//   Padding{.padding = EdgeInsets::all(8), .child = ...}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_padding.h"

namespace toolkit {

struct Padding : RenderView {
  EdgeInsets padding;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderPadding>(padding); }
  void updateRenderBox(BuildContext&, RenderPadding& box) const { box.setPadding(padding); }
};

}  // namespace toolkit
