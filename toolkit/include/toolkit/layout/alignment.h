// toolkit::Alignment: a point in a rectangle, (-1, -1) its top-left corner,
// (0, 0) its centre, (1, 1) its bottom-right corner. Values outside -1..1
// lie outside the rectangle.
// toolkit::AlignmentDirectional: the same with the horizontal part named by
// the reading direction (-1 the start: the left in left-to-right text, the
// right in right-to-left text). toolkit::AlignmentGeometry: what views that
// take an alignment (Align, Stack, Container) accept: either kind converts
// to it, and they resolve it by the ambient Directionality.
//
//   Align{.alignment = AlignmentDirectional::centerEnd(), .child = counter}
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct Alignment;

// An alignment whose horizontal part may be given both ways (they add up).
struct AlignmentGeometry {
  double x = 0;
  double y = 0;
  double start = 0;

  constexpr bool isDirectional() const { return start != 0; }
  constexpr Alignment resolve(engine::TextDirection direction) const;

  friend constexpr bool operator==(const AlignmentGeometry&, const AlignmentGeometry&) = default;
};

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
  constexpr operator AlignmentGeometry() const { return {x, y, 0}; }

  friend constexpr bool operator==(const Alignment&, const Alignment&) = default;
};

struct AlignmentDirectional {
  double start = 0;
  double y = 0;

  static constexpr AlignmentDirectional topStart() { return {-1, -1}; }
  static constexpr AlignmentDirectional topCenter() { return {0, -1}; }
  static constexpr AlignmentDirectional topEnd() { return {1, -1}; }
  static constexpr AlignmentDirectional centerStart() { return {-1, 0}; }
  static constexpr AlignmentDirectional center() { return {0, 0}; }
  static constexpr AlignmentDirectional centerEnd() { return {1, 0}; }
  static constexpr AlignmentDirectional bottomStart() { return {-1, 1}; }
  static constexpr AlignmentDirectional bottomCenter() { return {0, 1}; }
  static constexpr AlignmentDirectional bottomEnd() { return {1, 1}; }

  constexpr Alignment resolve(engine::TextDirection direction) const {
    return {direction == engine::TextDirection::rtl ? -start : start, y};
  }
  constexpr operator AlignmentGeometry() const { return {0, y, start}; }

  friend constexpr bool operator==(const AlignmentDirectional&, const AlignmentDirectional&) = default;
};

constexpr Alignment AlignmentGeometry::resolve(engine::TextDirection direction) const {
  return {x + (direction == engine::TextDirection::rtl ? -start : start), y};
}

}  // namespace toolkit
