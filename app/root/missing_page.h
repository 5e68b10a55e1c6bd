// MissingPage: what the shell shows at an address that has no screen (one
// that matches no page, or a page not in the app yet): the kit's empty
// state, "Nothing found", with a "Go back" button (goBack: the page below,
// or the home feed when there is none), which the back keys (Escape,
// Alt+Left, a mouse's back button) also do. It lies inside the shell, so the
// tabs, the bars and the shell's back button stay; its content keeps clear
// of the bars.
//
//   MissingPage{}
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

struct MissingPage : toolkit::StatelessView {
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
