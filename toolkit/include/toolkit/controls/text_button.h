// toolkit::TextButton: the stock text button: a label on a transparent
// (or `backgroundColor`) rounded box with ink feedback (a splash while
// pressed, a tint while the mouse is over it).
//
//   TextButton{.onPressed = [this] { retry(); }, .child = Text{.text = "Retry"}}
//
// The label is drawn in the foreground colour: text below merges 14 px,
// weight 600 and that colour over the DefaultTextStyle above; icons take
// the colour from the IconTheme. The foreground defaults to the scheme's
// onSurface (never `primary`: a theme may use primary as its page colour).
//
// Keyboard (FocusableControl): the button is focusable (Tab reaches it)
// and Enter, numpad Enter or Space press it while it has the focus. A tap
// does not take the focus. While the focus came from the keyboard (or
// code), the shared FocusRing outlines the button.
//
// Without onPressed it is disabled: no feedback, no taps, no key presses,
// not focusable, the label at 38 % opacity, or, when the button names
// disabled colours, drawn in those instead (a filled button that greys
// out: disabledForegroundColor for the label, disabledBackgroundColor for
// the fill).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"

namespace toolkit {

struct TextButton : StatelessView {
  // Empty: disabled.
  std::function<void()> onPressed;
  // Label, icons, ink and focus ring; default: colorScheme.onSurface.
  std::optional<Color> foregroundColor;
  // A fill behind the label (a tonal button); default: none.
  std::optional<Color> backgroundColor;
  // While disabled: the label at full strength in this colour instead of
  // the foreground at 38 %.
  std::optional<Color> disabledForegroundColor;
  // While disabled: this fill instead of backgroundColor.
  std::optional<Color> disabledBackgroundColor;
  BorderRadius borderRadius = BorderRadius::circular(8);
  // Around the label, inside the ink.
  EdgeInsetsGeometry padding = EdgeInsets::symmetric(12, 8);
  // The label is centred vertically when it is shorter.
  double minHeight = 36;
  // The focus ring just inside the outline (a row that fills a clipped
  // group; see FocusRing::inside).
  bool focusRingInside = false;
  // Not owned; must outlive the view. Default: the button's own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  // Usually a Text, or a Row of an Icon and a Text.
  ViewRef child;
  Key key;

  bool enabled() const { return static_cast<bool>(onPressed); }
  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
