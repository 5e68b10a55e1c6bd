// toolkit::ScrollMetrics: where a scrollable stands: its offset (pixels),
// the range the offset may take, and the length of its viewport.
#pragma once

#include <algorithm>

#include "toolkit/layout/geometry.h"

namespace toolkit {

struct ScrollMetrics {
  double pixels = 0;
  double minScrollExtent = 0;
  double maxScrollExtent = 0;
  double viewportDimension = 0;
  Axis axis = Axis::vertical;

  // Content before the viewport, in it, and after it.
  double extentBefore() const { return std::max(0.0, pixels - minScrollExtent); }
  double extentAfter() const { return std::max(0.0, maxScrollExtent - pixels); }
  double extentInside() const {
    return viewportDimension - std::clamp(minScrollExtent - pixels, 0.0, viewportDimension) -
           std::clamp(pixels - maxScrollExtent, 0.0, viewportDimension);
  }
  bool outOfRange() const { return pixels < minScrollExtent || pixels > maxScrollExtent; }
  bool atEdge() const { return pixels == minScrollExtent || pixels == maxScrollExtent; }
};

}  // namespace toolkit
