// engine::Rect: an axis-aligned rectangle, left/top inclusive, right/bottom
// exclusive, in logical pixels.
#pragma once

#include <algorithm>
#include <span>

#include "engine/paint/offset.h"
#include "engine/paint/size.h"

namespace engine {

// A plain value of four edges with constexpr helpers for building, measuring, moving and combining
// rectangles. Results are never normalized: intersect can leave right below left, and deflate by
// more than half a side inverts it, so callers check isEmpty() rather than reading width() as a
// size.
struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr Rect fromLTWH(double l, double t, double w, double h) { return {l, t, l + w, t + h}; }
  static constexpr Rect fromOffsetSize(Offset o, Size s) { return fromLTWH(o.x, o.y, s.width, s.height); }
  static constexpr Rect fromCenter(Offset c, double w, double h) {
    return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  static constexpr Rect fromCircle(Offset c, double r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
  // The smallest rectangle holding every point; empty at the origin for none.
  static constexpr Rect bounding(std::span<const Offset> points) {
    if (points.empty()) return {};
    // Seeding from the first point, not from zero, keeps the origin out of the result; e.g. (2,5)
    // and (−1,3) give {−1,3,2,5}.
    Rect out{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Offset& p : points) {
      out.left = std::min(out.left, p.x);
      out.top = std::min(out.top, p.y);
      out.right = std::max(out.right, p.x);
      out.bottom = std::max(out.bottom, p.y);
    }
    return out;
  }
  // A rectangle that contains everything drawable ("no bound").
  static constexpr Rect largest() { return {-1e9, -1e9, 1e9, 1e9}; }

  constexpr double width() const { return right - left; }
  constexpr double height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Offset center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Written negated so that NaN edges also count as empty; zero width is empty.
  constexpr bool isEmpty() const { return !(right > left && bottom > top); }

  // Half-open: {0,0,10,10} contains (0,0) but not (10,5).
  constexpr bool contains(Offset p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Rect shift(Offset o) const { return {left + o.x, top + o.y, right + o.x, bottom + o.y}; }
  constexpr Rect inflate(double d) const { return {left - d, top - d, right + d, bottom + d}; }
  constexpr Rect deflate(double d) const { return inflate(-d); }
  // Empty results keep their position but have zero or negative size.
  constexpr Rect intersect(const Rect& o) const {
    // E.g. {0,0,10,10} with {20,0,30,10} gives {20,0,10,10}: width −10, isEmpty() true.
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  constexpr Rect expandToInclude(const Rect& o) const {
    // Empty rectangles are not skipped, so a default {} pulls the result out to the origin.
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  constexpr bool overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
