// toolkit::EdgeInsets: space on each side of a box, logical pixels;
// toolkit::EdgeInsetsDirectional: the same with the horizontal sides named
// by the reading direction (start is the left in left-to-right text, the
// right in right-to-left text); toolkit::EdgeInsetsGeometry: what views
// that take insets (Padding, Container) accept: either kind converts to it,
// and they resolve it by the ambient Directionality.
//
//   EdgeInsets::all(8)            EdgeInsets{.top = 12, .bottom = 8}
//   EdgeInsets::symmetric(16, 8)  (horizontal, vertical)
//   Padding{.padding = EdgeInsetsDirectional{.start = 58}, .child = line}
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct EdgeInsets;

// Insets that may name sides both ways (left/right and start/end add up).
struct EdgeInsetsGeometry {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double start = 0;
  double end = 0;

  constexpr bool isDirectional() const { return start != 0 || end != 0; }
  // The insets for text running in `direction`.
  constexpr EdgeInsets resolve(engine::TextDirection direction) const;

  friend constexpr bool operator==(const EdgeInsetsGeometry&, const EdgeInsetsGeometry&) = default;
};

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

  constexpr operator EdgeInsetsGeometry() const { return {left, top, right, bottom, 0, 0}; }

  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct EdgeInsetsDirectional {
  double start = 0;
  double top = 0;
  double end = 0;
  double bottom = 0;

  static constexpr EdgeInsetsDirectional all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsetsDirectional symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }

  constexpr EdgeInsets resolve(engine::TextDirection direction) const {
    return direction == engine::TextDirection::rtl ? EdgeInsets{end, top, start, bottom}
                                                   : EdgeInsets{start, top, end, bottom};
  }
  constexpr operator EdgeInsetsGeometry() const { return {0, top, 0, bottom, start, end}; }

  friend constexpr bool operator==(const EdgeInsetsDirectional&, const EdgeInsetsDirectional&) = default;
};

constexpr EdgeInsets EdgeInsetsGeometry::resolve(engine::TextDirection direction) const {
  const bool rtl = direction == engine::TextDirection::rtl;
  return {left + (rtl ? end : start), top, right + (rtl ? start : end), bottom};
}

}  // namespace toolkit
