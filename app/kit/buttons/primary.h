// PrimaryButton: the main full-width button of a screen or sheet ("Save",
// "Publish", "Sign in").
//
//   PrimaryButton{.label = s.save(), .onPressed = [this] { save(); }, .busy = saving_}
//
// A filled button across the available width (give it a bounded width),
// 56 high, corners AppStyle::borderM (12), flat. Enabled: the ink colour
// (secondary) with the label in the page colour (primary), 16 px weight
// 600. Disabled (no onPressed, or busy): the raised fill
// (tertiaryContainer) with muted content (onSurfaceVariant). Busy: a 24 × 24
// spinner with a 2.5 px stroke in the muted colour instead of the label,
// and the action is not run. With `icon`, the glyph (20 px, the label's
// colour) stands 8 px before the label. Enabled, it is focusable (Tab) and
// Enter or Space press it; the mouse over it tints it. Keeps no state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct PrimaryButton : toolkit::StatelessView {
  std::string label;
  // Empty: disabled.
  std::function<void()> onPressed;
  // Work in progress: disabled, a spinner instead of the label.
  bool busy = false;
  // Before the label; none: the label alone.
  std::optional<toolkit::IconData> icon;
  toolkit::Key key;

  bool enabled() const { return onPressed && !busy; }
  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
