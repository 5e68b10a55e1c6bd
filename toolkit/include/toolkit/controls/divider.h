// toolkit::Divider: a thin horizontal line across the available width, in
// the middle of `height` of space, optionally indented at either end.
//
//   Divider{.thickness = 0.5, .indent = 58, .color = ink.withOpacity(0.08)}
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct Divider : StatelessView {
  // The space it takes; the line sits in its middle. Default: the theme's
  // divider.space (16).
  std::optional<double> height;
  // Default: the theme's divider.thickness (1).
  std::optional<double> thickness;
  double indent = 0;
  double endIndent = 0;
  // Default: the theme's divider colour.
  std::optional<Color> color;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
