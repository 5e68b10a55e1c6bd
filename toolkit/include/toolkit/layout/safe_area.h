// toolkit::SafeArea: pads its child by the media query's safe-area insets
// (on the sides asked for, at least `minimum`), and tells the child those
// insets are used up.
#pragma once

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"

namespace toolkit {

struct SafeArea : StatelessView {
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
  EdgeInsets minimum;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
