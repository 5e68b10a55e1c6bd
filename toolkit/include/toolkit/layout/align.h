// toolkit::Align and toolkit::Center: place a child inside the available
// space (see RenderPositionedBox).
//
//   Align{.alignment = Alignment::bottomRight(), .child = ...}
//   Center{.child = ...}
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_positioned_box.h"

namespace toolkit {

struct Align : RenderView {
  Alignment alignment = Alignment::center();
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderPositionedBox>(alignment, widthFactor, heightFactor);
  }
  void updateRenderBox(BuildContext&, RenderPositionedBox& box) const {
    box.setAlignment(alignment);
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
  }
};

struct Center : RenderView {
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderPositionedBox>(Alignment::center(), widthFactor, heightFactor);
  }
  void updateRenderBox(BuildContext&, RenderPositionedBox& box) const {
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
  }
};

}  // namespace toolkit
