// toolkit::GlassShape: the outline of a glass surface, fitted to its box:
// a rounded superellipse of one radius, a shape rounded only at the top
// (a sheet), or an oval (a round button).
//
//   GlassShape::superellipse(16)   corners that ease into the sides; the
//                                  radius is capped at half the shorter side
//   GlassShape::roundedTop(20)     top corners circular of 20, bottom square
//   GlassShape::oval()             the ellipse inscribed in the box
#pragma once

#include "engine/paint/path.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

class GlassShape {
 public:
  enum class Kind { superellipse, roundedTop, oval };

  static constexpr GlassShape superellipse(double radius) { return GlassShape(Kind::superellipse, radius); }
  static constexpr GlassShape roundedTop(double radius) { return GlassShape(Kind::roundedTop, radius); }
  static constexpr GlassShape oval() { return GlassShape(Kind::oval, 0); }

  constexpr Kind kind() const { return kind_; }
  // Corner radius (superellipse, roundedTop); 0 for an oval.
  constexpr double radius() const { return radius_; }

  // The outline filling `rect`.
  [[nodiscard]] engine::Path toPath(const Rect& rect) const;
  // The same outline grown by `by` on every side (corners grow with it): a
  // focus ring around the shape.
  [[nodiscard]] engine::Path outset(const Rect& rect, double by) const;
  // Whether `point` lies inside the shape filling a box of `size` at the
  // origin.
  bool contains(Size size, Offset point) const;

  friend constexpr bool operator==(const GlassShape&, const GlassShape&) = default;

 private:
  constexpr GlassShape(Kind kind, double radius) : kind_(kind), radius_(radius) {}
  Kind kind_;
  double radius_;
};

}  // namespace toolkit
