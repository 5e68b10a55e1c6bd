// toolkit::EdgeInsets: space on each side of a box, logical pixels.
//
//   EdgeInsets::all(8)            EdgeInsets{.top = 12, .bottom = 8}
//   EdgeInsets::symmetric(16, 8)  (horizontal, vertical)
#pragma once

#include "toolkit/layout/geometry.h"

namespace toolkit {

struct EdgeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  static constexpr EdgeInsets horizontal(double v) { return {v, 0, v, 0}; }
  static constexpr EdgeInsets vertical(double v) { return {0, v, 0, v}; }

  constexpr double horizontalSum() const { return left + right; }
  constexpr double verticalSum() const { return top + bottom; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Size collapsedSize() const { return {horizontalSum(), verticalSum()}; }

  constexpr Rect deflateRect(const Rect& r) const {
    return {r.left + left, r.top + top, r.right - right, r.bottom - bottom};
  }
  constexpr Rect inflateRect(const Rect& r) const {
    return {r.left - left, r.top - top, r.right + right, r.bottom + bottom};
  }
  constexpr EdgeInsets operator+(const EdgeInsets& o) const {
    return {left + o.left, top + o.top, right + o.right, bottom + o.bottom};
  }
  constexpr EdgeInsets operator-(const EdgeInsets& o) const {
    return {left - o.left, top - o.top, right - o.right, bottom - o.bottom};
  }
  // Each side the larger of the two.
  constexpr EdgeInsets max(const EdgeInsets& o) const {
    return {left > o.left ? left : o.left, top > o.top ? top : o.top, right > o.right ? right : o.right,
            bottom > o.bottom ? bottom : o.bottom};
  }
  // Sides below zero become zero.
  constexpr EdgeInsets clampedToPositive() const {
    return {left < 0 ? 0 : left, top < 0 ? 0 : top, right < 0 ? 0 : right, bottom < 0 ? 0 : bottom};
  }

  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

}  // namespace toolkit
