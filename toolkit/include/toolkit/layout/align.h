// toolkit::Align and toolkit::Center: place a child inside the available
// space (see RenderPositionedBox). A directional alignment follows the
// ambient Directionality.
//
//   Align{.alignment = Alignment::bottomRight(), .child = ...}
//   Align{.alignment = AlignmentDirectional::centerEnd(), .child = ...}
//   Center{.child = ...}
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/render_positioned_box.h"

namespace toolkit {

// Align resolves the alignment against the ambient Directionality when it creates the box and on
// every update. Directionality::resolve reads the direction, and so adds a dependency, only for a
// directional alignment. For example, AlignmentDirectional::centerEnd() is {start 1, y 0}; under
// rtl it resolves to Alignment{-1, 0}, the centre of the left edge.
struct Align : RenderView {
  AlignmentGeometry alignment = Alignment::center();
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderPositionedBox>(Directionality::resolve(context, alignment), widthFactor,
                                                 heightFactor);
  }
  // Each update resolves the alignment again and sets all three values, so a new direction above
  // reaches the box as well as a new alignment.
  void updateRenderBox(BuildContext& context, RenderPositionedBox& box) const {
    box.setAlignment(Directionality::resolve(context, alignment));
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
  }
};

// Center keeps the alignment at Alignment::center(), which is never resolved, so it takes no
// dependency on Directionality.
struct Center : RenderView {
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderPositionedBox>(Alignment::center(), widthFactor, heightFactor);
  }
  // Only the factors can change, so the alignment set at creation stays.
  void updateRenderBox(BuildContext&, RenderPositionedBox& box) const {
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
  }
};

}  // namespace toolkit
