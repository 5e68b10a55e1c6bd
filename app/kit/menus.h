// AppContextMenu: a pop-up menu of actions anchored to a trigger, with the
// destructive ones set apart at the end.
//
//   AppContextMenu{.actions = {{.label = s.share(), .icon = AppIcons::share, .onTap = share},
//                              {.label = s.delete_(), .icon = AppIcons::delete_outline,
//                               .onTap = remove, .destructive = true}},
//                  .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
//                    return GlassIconButton{.icon = AppIcons::more_horiz, .onPressed = toggle};
//                  },
//                  .width = 220}
//
// Items: the plain actions, then (only when both groups have some) a
// divider, then the destructive ones, each group in the caller's order.
// Each item is 44 high with its icon at 18: plain ones in the ink colour,
// destructive ones (icon and label) in red 0xFFFF3B30 in both themes. The
// menu is `width` wide on an opaque glass surface (LiquidGlass), opens from
// the trigger (`trigger`, a view that opens it on a tap, or
// `triggerBuilder`, which wires the toggle it gets to its own taps), runs
// the chosen action after closing, and closes on a tap outside or Escape;
// the keyboard moves through it as through the toolkit's PopupMenuAnchor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

// One entry of a context menu.
struct AppMenuAction {
  std::string label;
  toolkit::IconData icon;
  std::function<void()> onTap;
  // Delete, report, block: drawn in red and listed after the others.
  bool destructive = false;
};

// The red of destructive entries, the same in both themes.
inline constexpr toolkit::Color kDestructiveRed{0xFFFF3B30};

struct AppContextMenu : toolkit::StatelessView {
  std::vector<AppMenuAction> actions;
  // One of these two.
  toolkit::ViewRef trigger;
  std::function<toolkit::ViewRef(toolkit::BuildContext&, const std::function<void()>& toggle)> triggerBuilder;
  double width = 220;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
