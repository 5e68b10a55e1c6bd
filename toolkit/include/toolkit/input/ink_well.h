// toolkit::InkWell: a tappable area with touch feedback: a splash that
// grows from the press, a highlight while pressed, a tint while a mouse is
// over it. The feedback is painted over the child, clipped to the well's
// shape. Without onTap (and onTapDown) it is disabled: no feedback, no
// taps. Colours default to the theme's splash/highlight/hover colours.
// While it takes taps it is a button to assistive technology, named by the
// texts it shows (toolkit/semantics/); a control inside it stays its own.
//
//   InkWell{.onTap = [this] { open(); }, .borderRadius = BorderRadius::circular(12), .child = row}
#pragma once

#include <functional>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/input/tap_gesture_recognizer.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"

namespace toolkit {

struct InkWell : StatefulView {
  std::function<void()> onTap;
  std::function<void(const TapDetails&)> onTapDown;
  std::function<void()> onTapCancel;
  std::function<void(bool hovering)> onHover;
  std::optional<Color> splashColor;
  std::optional<Color> highlightColor;
  std::optional<Color> hoverColor;
  BorderRadius borderRadius;
  BoxShape shape = BoxShape::rectangle;
  ViewRef child;
  Key key;

  bool enabled() const { return onTap || onTapDown; }
  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
