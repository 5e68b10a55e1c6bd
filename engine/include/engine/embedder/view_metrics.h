// engine::ViewMetrics: what the platform tells about the view the app draws
// into. The toolkit turns it into media-query data.
#pragma once

#include "engine/paint/size.h"

namespace engine {

enum class Brightness { light, dark };

// Space taken from each edge, logical pixels.
struct ViewInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend constexpr bool operator==(const ViewInsets&, const ViewInsets&) = default;
};

struct ViewMetrics {
  // The view's size in logical pixels.
  Size size;
  // Device pixels per logical pixel.
  double pixelRatio = 1;
  // The user's text scale (1 = normal).
  double textScale = 1;
  // The system's light or dark preference.
  Brightness brightness = Brightness::light;
  // Parts of the view covered by system chrome (safe area).
  ViewInsets padding;
  // Parts of the view covered by an on-screen keyboard.
  ViewInsets viewInsets;

  friend constexpr bool operator==(const ViewMetrics&, const ViewMetrics&) = default;
};

}  // namespace engine
