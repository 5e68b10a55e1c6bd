// The app's one rule for a wide layout: at least kWideLayoutMinWidth wide
// and wider than high. The shell then lays out with its side bar (applied to
// the space it is given); what floats over the pages (alerts, the in-app
// banner, the home feed's layers) applies it to the window and keeps clear of
// that bar. Compact otherwise.
#pragma once

#include "toolkit/layout/geometry.h"

namespace quibs {

inline constexpr double kWideLayoutMinWidth = 900;

[[nodiscard]] inline bool isWideLayout(toolkit::Size available) {
  return available.width >= kWideLayoutMinWidth && available.width > available.height;
}

}  // namespace quibs
