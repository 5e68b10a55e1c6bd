// toolkit::Switch: an on/off switch: a rounded track with a round thumb
// that slides to the end when on. A tap flips it; a sideways drag sets it
// by the direction of the drag. The switch keeps no state of its own: it
// calls onChanged with the wanted value and shows what it is given (no
// onChanged: disabled, drawn faded).
//
//   Switch{.value = autoplay, .onChanged = [&](bool on) { settings.setAutoplay(on); },
//          .width = 58, .height = 26}
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct Switch : StatelessView {
  bool value = false;
  std::function<void(bool)> onChanged;
  double width = 52;
  double height = 32;
  // Track when on; default: the theme's switchTheme.trackOn.
  std::optional<Color> activeTrackColor;
  // Track when off; default: the theme's switchTheme.trackOff.
  std::optional<Color> inactiveTrackColor;
  // Both states; default: the theme's switchTheme.thumbOn / thumbOff.
  std::optional<Color> thumbColor;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
