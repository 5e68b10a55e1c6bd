// toolkit::Dialog: the surface of a dialog, centred in the window within
// `insetPadding` and `constraints` (the size limits), filled with
// `backgroundColor` (default: the theme's surface; transparent for content
// that draws its own), with rounded corners and a shadow by elevation.
//
//   showDialog<bool>(context, [](BuildContext&) -> ViewRef {
//     return Dialog{.constraints = {.maxWidth = 480}, .child = Question{}};
//   });
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

struct Dialog : StatelessView {
  std::optional<Color> backgroundColor;
  // 0: no shadow.
  double elevation = 6;
  BorderRadius borderRadius = BorderRadius::circular(28);
  // The least room left around the dialog.
  EdgeInsets insetPadding = EdgeInsets::symmetric(40, 24);
  BoxConstraints constraints{.minWidth = 280};
  // Clips the child to the rounded shape.
  Clip clipBehavior = Clip::none;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
