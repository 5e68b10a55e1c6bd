/*
 * Turns a glass shape kind and radius into a path, an outset path and a hit test.
 */
#include "toolkit/glass/glass_shape.h"

#include <algorithm>

namespace toolkit {

engine::Path GlassShape::toPath(const Rect& rect) const {
  engine::Path path;
  switch (kind_) {
    case Kind::superellipse:
      path.addRoundedSuperellipse(rect, radius_);
      break;
    case Kind::roundedTop: {
      // Rounds only the top corners, with the radius capped at half the width and the full height.
      // In a 30 by 10 rectangle, a radius of 12 becomes 10.
      const double r = std::clamp(radius_, 0.0, std::min(rect.width() / 2, rect.height()));
      path.addRRect(RRect::fromRectAndCorners(rect, Radius::circular(r), Radius::circular(r), {}, {}));
      break;
    }
    case Kind::oval:
      path.addOval(rect);
      break;
  }
  return path;
}

engine::Path GlassShape::outset(const Rect& rect, double by) const {
  // An oval ignores the radius. Other kinds grow it by the same amount as the rectangle, so the
  // outline keeps its curve.
  const GlassShape grown(kind_, kind_ == Kind::oval ? 0 : radius_ + by);
  return grown.toPath(rect.inflate(by));
}

bool GlassShape::contains(Size size, Offset point) const {
  const Rect box = Rect::fromOffsetSize({}, size);
  if (!box.contains(point)) return false;
  if (kind_ == Kind::oval) {
    // Exact, rather than the flattened path.
    const double rx = size.width / 2, ry = size.height / 2;
    // An empty oval contains nothing, which also avoids a division by zero.
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (point.x - rx) / rx, dy = (point.y - ry) / ry;
    // Normalised ellipse test. For a 40 by 20 size, the point (40, 10) gives dx 1 and dy 0, so it
    // lies on the edge and counts as inside.
    return dx * dx + dy * dy <= 1;
  }
  return toPath(box).contains(point);
}

}  // namespace toolkit
