// engine::Matrix: a 2-D affine transform.
//
//   | a  c  tx |       x' = a·x + c·y + tx
//   | b  d  ty |       y' = b·x + d·y + ty
//
// Composition follows the canvas: `m.preConcat(n)` applies n first, then m,
// as canvas.transform(n) does on a canvas whose current matrix is m.
#pragma once

#include <cmath>

#include "engine/paint/offset.h"
#include "engine/paint/rect.h"

namespace engine {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Matrix identity() { return {}; }
  static constexpr Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }

  constexpr bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  constexpr bool isTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
  // Only scale and translation: rectangles stay axis-aligned.
  constexpr bool isAxisAligned() const { return b == 0 && c == 0; }

  // this · other: `other` is applied first.
  constexpr Matrix preConcat(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Offset map(Offset p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed rectangle.
  Rect mapRect(const Rect& r) const {
    Offset p[4] = {map({r.left, r.top}), map({r.right, r.top}), map({r.right, r.bottom}), map({r.left, r.bottom})};
    return Rect::bounding(p);
  }
  constexpr double determinant() const { return a * d - b * c; }
  // The inverse; the identity when the matrix cannot be inverted.
  Matrix inverted() const {
    double det = determinant();
    if (det == 0) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The larger scale factor along the axes (for blur radii, stroke widths).
  double maxScale() const { return std::fmax(std::hypot(a, b), std::hypot(c, d)); }

  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace engine
