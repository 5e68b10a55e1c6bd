// toolkit::DecoratedBox: a child with a BoxDecoration behind (or over) it.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_decorated_box.h"

namespace toolkit {

struct DecoratedBox : RenderView {
  BoxDecoration decoration;
  DecorationPosition position = DecorationPosition::background;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderDecoratedBox>(decoration, position);
  }
  void updateRenderBox(BuildContext&, RenderDecoratedBox& box) const {
    box.setDecoration(decoration);
    box.setPosition(position);
  }
};

}  // namespace toolkit
