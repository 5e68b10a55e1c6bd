// toolkit::MediaQueryData: what views may know about the window they are in.
#pragma once

#include "engine/embedder/view_metrics.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

using engine::Brightness;

struct MediaQueryData {
  // The window's size in logical pixels.
  Size size;
  double devicePixelRatio = 1;
  // Multiplies font sizes.
  double textScaleFactor = 1;
  Brightness platformBrightness = Brightness::light;
  // The safe-area insets: parts covered by system chrome.
  EdgeInsets padding;
  // Parts covered by an on-screen keyboard.
  EdgeInsets viewInsets;
  // The insets as the platform reported them, unaffected by views that
  // consumed the padding below them (SafeArea).
  EdgeInsets viewPadding;

  static MediaQueryData fromMetrics(const engine::ViewMetrics& metrics);
  // Scales a font size by the text scale.
  double scale(double fontSize) const { return fontSize * textScaleFactor; }

  friend bool operator==(const MediaQueryData&, const MediaQueryData&) = default;
};

}  // namespace toolkit
