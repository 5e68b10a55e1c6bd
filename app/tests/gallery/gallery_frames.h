// Frames that show a view in the gallery the way the app places it.
//
// - modalFrame(content): a sheet or dialog over a dimmed page, as the app's
//   modals open: in a tall window a bottom sheet across the width (page
//   colour, top corners 20), in a wide one a centred dialog at most 480
//   wide (page colour, corners 24).
// - pageFrame(content): the content centred on the page colour, within
//   `padding`, scrolling when it is taller than the window.
#pragma once

#include "toolkit/core/view.h"
#include "toolkit/layout/edge_insets.h"

namespace quibs::gallery {

[[nodiscard]] toolkit::ViewRef modalFrame(toolkit::ViewRef content);
[[nodiscard]] toolkit::ViewRef pageFrame(toolkit::ViewRef content,
                                         toolkit::EdgeInsets padding = toolkit::EdgeInsets::all(24));

}  // namespace quibs::gallery
