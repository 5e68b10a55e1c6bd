// toolkit::Theme: hands ThemeData down the tree. Below a Theme, text and
// icons default to its body text style and icon theme (it sets a
// DefaultTextStyle and an IconTheme), so a themed subtree reads right
// without more wrapping.
//
//   Theme{.data = darkTheme(), .child = ...}
//   const ThemeData& theme = Theme::of(context);
#pragma once

#include "toolkit/core/view.h"
#include "toolkit/theme/theme_data.h"

namespace toolkit {

struct Theme : StatelessView {
  ThemeData data;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;

  // The nearest theme above `context` (a dependency); the light fallback
  // when there is none.
  static const ThemeData& of(BuildContext& context);
};

}  // namespace toolkit
