// toolkit::lerp: the value between `a` (t = 0) and `b` (t = 1), for the
// types that tweens and implicit animations interpolate. t is not clamped
// for numbers and geometry (a curve may overshoot); colours clamp.
#pragma once

#include <optional>

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct ThemeData;

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, double t) { return Color::lerp(a, b, t); }
inline Offset lerp(Offset a, Offset b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Size lerp(Size a, Size b, double t) { return {lerp(a.width, b.width, t), lerp(a.height, b.height, t)}; }
inline Rect lerp(const Rect& a, const Rect& b, double t) {
  return {lerp(a.left, b.left, t), lerp(a.top, b.top, t), lerp(a.right, b.right, t), lerp(a.bottom, b.bottom, t)};
}
inline Alignment lerp(Alignment a, Alignment b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline EdgeInsets lerp(const EdgeInsets& a, const EdgeInsets& b, double t) {
  return {lerp(a.left, b.left, t), lerp(a.top, b.top, t), lerp(a.right, b.right, t), lerp(a.bottom, b.bottom, t)};
}
inline Radius lerp(Radius a, Radius b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline BorderRadius lerp(const BorderRadius& a, const BorderRadius& b, double t) {
  return {lerp(a.topLeft, b.topLeft, t), lerp(a.topRight, b.topRight, t), lerp(a.bottomRight, b.bottomRight, t),
          lerp(a.bottomLeft, b.bottomLeft, t)};
}
// Infinite bounds stay infinite.
BoxConstraints lerp(const BoxConstraints& a, const BoxConstraints& b, double t);
// Colours, radii, border widths and shadows blend; a gradient or shape that
// differs switches half-way.
BoxDecoration lerp(const BoxDecoration& a, const BoxDecoration& b, double t);
// Numbers and colours blend; a field set on one side only blends from the
// engine default; families, weights and other discrete fields switch
// half-way.
TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);
// Every colour and text style blends; brightness and names switch half-way.
ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);

// Optionals: both set blend; otherwise the nearer side wins.
template <class T>
std::optional<T> lerp(const std::optional<T>& a, const std::optional<T>& b, double t) {
  if (a && b) return lerp(*a, *b, t);
  return t < 0.5 ? a : b;
}

}  // namespace toolkit
