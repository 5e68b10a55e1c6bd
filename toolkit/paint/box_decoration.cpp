/*
 * Paints and hit-tests a box decoration. paint draws in order: the shadows, then the fill, then
 * the border. The fill is a linear gradient when that has colours, otherwise a colour that is not
 * fully transparent. Shadows, fill and a uniform border share one outline: a circle for the circle
 * shape, otherwise the border radius applied to the rectangle. hitTest follows the same shapes,
 * and borderWidthMax returns the widest of the four sides.
 */
#include "toolkit/paint/box_decoration.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/canvas.h"
#include "engine/paint/image_filter.h"

namespace toolkit {

namespace {

RRect outlineOf(const BoxDecoration& d, const Rect& rect) {
  if (d.shape == BoxShape::circle) {
    // The circle fits the shorter side: a 100×60 rectangle gets a circle of radius 30 at its
    // centre.
    const double r = std::min(rect.width(), rect.height()) / 2;
    return RRect::fromRectAndRadius(Rect::fromCircle(rect.center(), r), Radius::circular(r));
  }
  return d.borderRadius.toRRect(rect);
}

void paintBorder(engine::Canvas& canvas, const BoxDecoration& d, const Rect& rect) {
  const Border& b = *d.border;
  // A uniform border is the ring between the outline and the outline deflated by the width, so it
  // follows a rounded or circular shape.
  if (b.isUniform()) {
    if (b.top.isNone()) return;
    const RRect outer = outlineOf(d, rect);
    canvas.drawDRRect(outer, outer.deflate(b.top.width), engine::Paint::fill(b.top.color));
    return;
  }
  // Sides of different widths or colours: plain rectangles along each edge.
  auto side = [&canvas](const BorderSide& s, const Rect& r) {
    if (!s.isNone()) canvas.drawRect(r, engine::Paint::fill(s.color));
  };
  side(b.top, {rect.left, rect.top, rect.right, rect.top + b.top.width});
  side(b.bottom, {rect.left, rect.bottom - b.bottom.width, rect.right, rect.bottom});
  // The left and right strips run between the top and bottom strips, so no corner is painted
  // twice. These strips do not follow the border radius or the circle shape.
  side(b.left, {rect.left, rect.top + b.top.width, rect.left + b.left.width, rect.bottom - b.bottom.width});
  side(b.right, {rect.right - b.right.width, rect.top + b.top.width, rect.right, rect.bottom - b.bottom.width});
}

void paintShadow(engine::Canvas& canvas, const BoxShadow& shadow, const RRect& outline) {
  engine::Paint p = engine::Paint::fill(shadow.color);
  p.maskBlurSigma = engine::blurRadiusToSigma(shadow.blurRadius);
  // The offset moves the shape and the spread grows it on each side: offset (0,4) with spread 2
  // moves it down 4 and widens it by 2 per side.
  const RRect cast = outline.shift(shadow.offset).inflate(shadow.spreadRadius);
  if (shadow.style == ShadowStyle::normal) {
    canvas.drawRRect(cast, p);
    return;
  }
  // Everything the blurred shape can reach, less the box's own shape.
  const double reach = 3 * p.maskBlurSigma + 1;
  const Rect from = cast.rect.inflate(reach);
  const Rect box = outline.rect;
  engine::Path outside;
  outside.addRect({std::min(from.left, box.left), std::min(from.top, box.top), std::max(from.right, box.right),
                   std::max(from.bottom, box.bottom)});
  outside.addRRect(outline);
  // Even-odd filling turns the box's own outline into a hole in the surrounding rectangle.
  outside.setFillType(engine::FillType::evenOdd);
  // save and restore keep this clip from reaching later drawing.
  canvas.save();
  canvas.clipPath(outside);
  canvas.drawRRect(cast, p);
  canvas.restore();
}

}  // namespace

void BoxDecoration::paint(engine::Canvas& canvas, const Rect& rect) const {
  const RRect outline = outlineOf(*this, rect);
  for (const BoxShadow& shadow : boxShadow) paintShadow(canvas, shadow, outline);
  // A gradient with no colours falls back to the plain colour.
  if (gradient && !gradient->colors.empty()) {
    engine::Paint p;
    // The gradient's ends are resolved against the rectangle's size and then moved to its top-left
    // corner.
    p.shader = std::make_shared<const engine::Gradient>(engine::Gradient::linear(
        rect.topLeft() + gradient->begin.withinSize(rect.size()),
        rect.topLeft() + gradient->end.withinSize(rect.size()), gradient->colors, gradient->stops));
    canvas.drawRRect(outline, p);
  } else if (color && color->alpha() > 0) {
    canvas.drawRRect(outline, engine::Paint::fill(*color));
  }
  if (border) paintBorder(canvas, *this, rect);
}

bool BoxDecoration::hitTest(Size size, Offset point) const {
  const Rect rect = Rect::fromOffsetSize({}, size);
  if (!rect.contains(point)) return false;
  if (shape == BoxShape::circle) {
    const Offset c = rect.center();
    const double r = std::min(size.width, size.height) / 2;
    // Example: for size 100×60, the circle has radius 30 centred at (50,30); (50,5) hits, while
    // (10,30) misses even though it lies inside the rectangle.
    return std::hypot(point.x - c.x, point.y - c.y) <= r;
  }
  // With no rounding, being inside the rectangle is enough.
  if (borderRadius.isZero()) return true;
  engine::Path path;
  path.addRRect(borderRadius.toRRect(rect));
  return path.contains(point);
}

double BoxDecoration::borderWidthMax() const {
  if (!border) return 0;
  return std::max({border->top.width, border->right.width, border->bottom.width, border->left.width});
}

}  // namespace toolkit
