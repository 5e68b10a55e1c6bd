// toolkit::ColoredBox: a child on a plain colour.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_colored_box.h"

namespace toolkit {

struct ColoredBox : RenderView {
  Color color;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderColoredBox>(color); }
  void updateRenderBox(BuildContext&, RenderColoredBox& box) const { box.setColor(color); }
};

}  // namespace toolkit
