// engine::RRect: a rectangle with an elliptical radius per corner.
#pragma once

#include <algorithm>

#include "engine/paint/rect.h"

namespace engine {

struct Radius {
  double x = 0;
  double y = 0;
  static constexpr Radius circular(double r) { return {r, r}; }
  constexpr bool isZero() const { return x <= 0 || y <= 0; }
  friend constexpr bool operator==(Radius, Radius) = default;
};

struct RRect {
  Rect rect;
  Radius topLeft;
  Radius topRight;
  Radius bottomRight;
  Radius bottomLeft;

  static constexpr RRect fromRect(const Rect& r) { return {r, {}, {}, {}, {}}; }
  static constexpr RRect fromRectAndRadius(const Rect& r, Radius radius) { return {r, radius, radius, radius, radius}; }
  static constexpr RRect fromRectAndCorners(const Rect& r, Radius tl, Radius tr, Radius br, Radius bl) {
    return {r, tl, tr, br, bl};
  }

  constexpr bool isRect() const {
    return topLeft.isZero() && topRight.isZero() && bottomRight.isZero() && bottomLeft.isZero();
  }
  constexpr RRect shift(Offset o) const { return {rect.shift(o), topLeft, topRight, bottomRight, bottomLeft}; }
  // Grows (d > 0) or shrinks the rectangle and each radius by d, radii not
  // below zero: the outline of a border or of a spread shadow.
  constexpr RRect inflate(double d) const {
    auto grow = [d](Radius r) { return Radius{std::max(0.0, r.x + d), std::max(0.0, r.y + d)}; };
    return {rect.inflate(d), grow(topLeft), grow(topRight), grow(bottomRight), grow(bottomLeft)};
  }
  constexpr RRect deflate(double d) const { return inflate(-d); }

  // The radii scaled down together, as CSS does, so that adjacent radii never
  // add up to more than the side they share.
  RRect scaledRadii() const {
    double s = 1.0;
    auto limit = [&s](double sum, double side) {
      if (sum > side && sum > 0) s = std::min(s, side / sum);
    };
    limit(topLeft.x + topRight.x, rect.width());
    limit(bottomLeft.x + bottomRight.x, rect.width());
    limit(topLeft.y + bottomLeft.y, rect.height());
    limit(topRight.y + bottomRight.y, rect.height());
    auto sc = [s](Radius r) { return Radius{std::max(0.0, r.x * s), std::max(0.0, r.y * s)}; };
    return {rect, sc(topLeft), sc(topRight), sc(bottomRight), sc(bottomLeft)};
  }

  friend constexpr bool operator==(const RRect&, const RRect&) = default;
};

}  // namespace engine
