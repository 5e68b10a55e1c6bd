// toolkit::Alignment: a point in a rectangle, (-1, -1) its top-left corner,
// (0, 0) its centre, (1, 1) its bottom-right corner. Values outside -1..1
// lie outside the rectangle.
#pragma once

#include "toolkit/layout/geometry.h"

namespace toolkit {

struct Alignment {
  double x = 0;
  double y = 0;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }

  // Where a child of size `inner` goes inside `outer` (both from the same
  // origin): the offset of its top-left corner.
  constexpr Offset inscribe(Size outer, Size inner) const {
    return {(outer.width - inner.width) / 2 * (1 + x), (outer.height - inner.height) / 2 * (1 + y)};
  }
  // The point itself within `size`.
  constexpr Offset withinSize(Size size) const { return {size.width / 2 * (1 + x), size.height / 2 * (1 + y)}; }
  // Left and right swap (for right-to-left text).
  constexpr Alignment mirrored() const { return {-x, y}; }

  friend constexpr bool operator==(const Alignment&, const Alignment&) = default;
};

}  // namespace toolkit
