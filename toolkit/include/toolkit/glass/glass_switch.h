// toolkit::GlassSwitch: the kit's on/off switch: a rounded track with a
// pill-shaped thumb that slides to the end when on (the start in
// right-to-left text).
//
//   GlassSwitch{.value = autoplay, .onChanged = [&](bool on) { setAutoplay(on); },
//               .inactiveTrackColor = page, .activeTrackColor = ink.withOpacity(0.8)}
//
// It keeps no value of its own: it calls onChanged with the wanted value
// and shows what it is given, sliding there over 180 ms. A tap flips it; a
// sideways drag carries the thumb and, released past the middle, asks for
// that side (else it slides back); Enter or Space flip it while it has the
// focus (Tab reaches it; a ring shows while the focus came from the
// keyboard). The mouse over it tints the track; a press stretches the
// thumb.
//
// Without onChanged it is disabled: drawn at 38 %, no input, not
// focusable.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct GlassSwitch : StatefulView {
  bool value = false;
  // Empty: disabled.
  std::function<void(bool)> onChanged;
  double width = 58;
  double height = 26;
  // Off; default: the scheme's onSurface at 12 %.
  std::optional<Color> inactiveTrackColor;
  // On; default: the scheme's onSurface at 80 %.
  std::optional<Color> activeTrackColor;
  // Default: white.
  std::optional<Color> thumbColor;
  // Not owned; must outlive the view. Default: its own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
