// toolkit::BorderRadius: the corner radii of a rounded rectangle.
//
//   BorderRadius::circular(12)
//   BorderRadius{.topLeft = Radius::circular(20), .topRight = Radius::circular(20)}
#pragma once

#include "toolkit/layout/geometry.h"

namespace toolkit {

struct BorderRadius {
  Radius topLeft;
  Radius topRight;
  Radius bottomRight;
  Radius bottomLeft;

  static constexpr BorderRadius circular(double r) { return all(Radius::circular(r)); }
  static constexpr BorderRadius all(Radius r) { return {r, r, r, r}; }
  static constexpr BorderRadius vertical(Radius top, Radius bottom) { return {top, top, bottom, bottom}; }

  constexpr bool isZero() const {
    return topLeft.isZero() && topRight.isZero() && bottomRight.isZero() && bottomLeft.isZero();
  }
  // The rounded rectangle of `rect` with these corners (scaled down where
  // neighbouring radii would overlap).
  RRect toRRect(const Rect& rect) const {
    return RRect::fromRectAndCorners(rect, topLeft, topRight, bottomRight, bottomLeft).scaledRadii();
  }

  friend constexpr bool operator==(const BorderRadius&, const BorderRadius&) = default;
};

}  // namespace toolkit
