// toolkit::PopupMenuSurface: the plain surface of a pop-up menu: the
// theme's popup colour with rounded corners and an elevation shadow, its
// content clipped to the shape (ThemeData::popupMenu; radius 16 and
// elevation 8 unless the theme says otherwise). PopupMenuAnchor uses it
// when no surfaceBuilder is given.
//
//   PopupMenuSurface{.child = items}
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct PopupMenuSurface : StatelessView {
  // Default: the theme's popupMenu.color (colorScheme.surface).
  std::optional<Color> color;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
