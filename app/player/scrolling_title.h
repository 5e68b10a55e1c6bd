// scrollingTitle: a quib's title on the player page, in the ink colour
// (secondary), 20·x, weight 700, where x is the page's size factor (s in
// the compact layout, 1.5·s in the wide one).
//
//   scrollingTitle(context, title, s)
//
// The title is measured as one left-to-right line. When it is wider than
// the width available it scrolls sideways in an endless loop, in a box
// 28·x high; otherwise it is plain text on one line, placed by the column
// that holds it (centred in the compact column, at the start in the wide
// one). A title exactly as wide as the room is plain text. Either way the
// title reads in its own direction (its first letter's), so an English
// title scrolls from its start in an Arabic screen and the other way round.
#pragma once

#include <string>

#include "toolkit/core/view.h"

namespace quibs {

[[nodiscard]] toolkit::ViewRef scrollingTitle(toolkit::BuildContext& context, const std::string& title, double x);

}  // namespace quibs
