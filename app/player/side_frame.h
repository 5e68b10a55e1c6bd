// SideFrame: the frame a side of the player page's card draws around itself
// in the wide (framed) card: filled with the theme's tertiary colour, a
// hairline border in the outline colour on the light theme only, corners
// AppStyle::borderL, and its child clipped to that shape. The compact
// (hero) card frames and clips its sides itself, so they use no SideFrame.
//
//   hero ? content : ViewRef(SideFrame{.child = content})
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

struct SideFrame : toolkit::StatelessView {
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
