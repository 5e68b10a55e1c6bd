// DefaultButton: a compact button showing one icon (an editor's tool, a
// card's action).
//
//   DefaultButton{.onTap = [this] { pickCover(); }, .icon = AppIcons::image}
//   DefaultButton{.onTap = add, .icon = AppIcons::add, .filled = true}
//
// The icon at 18 px with 10 px of room on every side (38 × 38).
// - filled: a box with corners 12 filled with the ink colour (secondary),
//   the icon in the page colour (primary), a press ripple.
// - otherwise: the glass kit's GlassButton, a superellipse of radius 12 in
//   the filled style with the settings of the glass it sits in (else the
//   app's glass theme), the icon in the ink colour. It stays the kit's
//   glass button in the lite look too (GlassPerf::lite).
// Both are focusable (Tab); Enter or Space press them; the mouse over them
// tints them. A tap runs onTap. Keeps no state.
#pragma once

#include <functional>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct DefaultButton : toolkit::StatelessView {
  std::function<void()> onTap;
  toolkit::IconData icon;
  // An ink-filled box instead of glass.
  bool filled = false;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
