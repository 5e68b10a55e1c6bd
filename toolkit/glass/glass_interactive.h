// GlassInteractive: what every interactive glass control shares: keyboard
// focus and the focus ring's rule (FocusableControl, as every control of
// the kit: Tab reaches it, Enter or Space activate it), mouse hover, and
// the animated press (in while the pointer is down, then out; a quick tap
// or a key still shows a whole, brief press). The control draws itself
// from the GlassFeedback its builder is given; its ring is the shared one
// (focusRingColors, drawn by RenderGlass around the control's shape).
//
// Without onActivate it is disabled: no focus, no taps, no feedback.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_theme_data.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/semantics/semantics_properties.h"

namespace toolkit {

struct GlassFeedback {
  bool enabled = true;
  bool hovered = false;
  // 0 at rest … 1 fully pressed (animated).
  double press = 0;
  bool focusRing = false;
  GlassInteraction interaction;

  // The control's scale: 1 at rest, interaction.pressScale fully pressed.
  double scale() const { return 1 - (1 - interaction.pressScale) * press; }
  // White over the glass for hover and press (RenderGlass::setHighlight).
  double highlight() const { return (hovered ? interaction.hoverHighlight : 0) + interaction.pressHighlight * press; }
};

// Whether a tap anywhere on the control activates it, or the control has
// targets of its own (the tabs of a tab bar).
enum class TapActivates { yes, no };

struct GlassInteractive : StatefulView {
  // Taps and Enter/Space; empty: disabled.
  std::function<void()> onActivate;
  // Other keys while focused (a tab bar's arrows): handled stops them.
  std::function<KeyEventResult(const KeyEvent&)> onKey;
  TapActivates tapActivates = TapActivates::yes;
  // Not owned; must outlive the view. Default: its own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  std::function<ViewRef(BuildContext&, const GlassFeedback&)> builder;
  // What the control is to assistive technology (default: a button); the
  // enabled and focused states, and a press where a tap activates, are
  // added. Merged: what it shows makes its name; not merged: its parts are
  // nodes of their own (the tabs of a tab bar).
  SemanticsProperties semantics;
  bool mergeSemantics = true;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
