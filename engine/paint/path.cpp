// Path construction, bounds, transforms and containment.
#include "engine/paint/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Used by arcTo to cut sweeps into quarter turns, and by addOval for the full turn.
constexpr double kPi = std::numbers::pi;
// Control-point distance of a cubic that approximates a quarter circle.
constexpr double kKappa = 0.5522847498307936;

// Flattens a cubic into `out` (excluding its start point).
void flattenCubic(Offset p0, Offset p1, Offset p2, Offset p3, std::vector<Offset>& out) {
  // Samples the Bernstein form at 16 evenly spaced t in (0,1]. Starting at i = 1 keeps the start
  // point, which the polygon already holds, from being added twice, and t = 1 lands exactly on p3.
  constexpr int kSteps = 16;
  for (int i = 1; i <= kSteps; ++i) {
    double t = double(i) / kSteps, u = 1 - t;
    // The four weights always sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

}  // namespace

void Path::ensureStart() {
  // A segment added to a path with no current point starts at the origin, as if moveTo(0, 0) had
  // been called first.
  if (hasCurrent_) return;
  moveTo(0, 0);
}

void Path::moveTo(double x, double y) {
  // Each move starts a new contour and resets start_, the point close() returns to. Consecutive
  // moves are all kept as separate verbs.
  verbs_.push_back(Verb::move);
  points_.push_back({x, y});
  start_ = current_ = {x, y};
  hasCurrent_ = true;
}

void Path::lineTo(double x, double y) {
  ensureStart();
  // Each verb owns a fixed number of points: move and line one, quad two, cubic three, close none.
  // contains() relies on these counts to walk points_.
  verbs_.push_back(Verb::line);
  points_.push_back({x, y});
  current_ = {x, y};
}

void Path::quadraticBezierTo(double x1, double y1, double x2, double y2) {
  ensureStart();
  verbs_.push_back(Verb::quad);
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
  current_ = {x2, y2};
}

void Path::cubicTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  ensureStart();
  verbs_.push_back(Verb::cubic);
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
  points_.push_back({x3, y3});
  current_ = {x3, y3};
}

void Path::close() {
  // Does nothing with no current point, on an empty verb list, or right after another close, so
  // repeated closes add one verb. Close stores no point.
  if (!hasCurrent_ || verbs_.empty() || verbs_.back() == Verb::close) return;
  verbs_.push_back(Verb::close);
  current_ = start_;
}

void Path::arcTo(const Rect& oval, double startAngle, double sweepAngle, ArcStart start) {
  Offset c = oval.center();
  double rx = oval.width() / 2, ry = oval.height() / 2;
  // Angles are in radians and trace the ellipse inscribed in oval, so angle 0 is the middle of its
  // right edge.
  auto at = [&](double a) { return Offset{c.x + rx * std::cos(a), c.y + ry * std::sin(a)}; };
  Offset first = at(startAngle);
  if (start == ArcStart::newContour || !hasCurrent_) {
    moveTo(first.x, first.y);
  } else if (!(current_ == first)) {
    lineTo(first.x, first.y);
  }
  // A zero sweep still places the start point.
  if (sweepAngle == 0) return;
  sweepAngle = std::clamp(sweepAngle, -2 * kPi, 2 * kPi);
  // The count is ceil(|sweep| / quarter turn). The 1e-9 keeps an exact multiple from rounding up a
  // step: 2π gives 4 segments and 0.1 gives 1.
  int segments = int(std::ceil(std::abs(sweepAngle) / (kPi / 2) - 1e-9));
  // A sweep below about 1e-9 quarter turns would otherwise round to zero segments.
  segments = std::max(segments, 1);
  double step = sweepAngle / segments;
  // Control length for an arc of `step` radians on the unit circle.
  double k = 4.0 / 3.0 * std::tan(step / 4);
  double a0 = startAngle;
  // Each segment's controls lie along the unit-circle tangents at a0 and a1, k away from the ends,
  // then are scaled by rx and ry onto the ellipse. A negative step makes k negative, so the
  // tangents follow the sweep direction. For a quarter-turn step, k equals kKappa.
  for (int i = 0; i < segments; ++i) {
    double a1 = a0 + step;
    double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    cubicTo(c.x + rx * (c0 - k * s0), c.y + ry * (s0 + k * c0), c.x + rx * (c1 + k * s1), c.y + ry * (s1 - k * c1),
            c.x + rx * c1, c.y + ry * s1);
    a0 = a1;
  }
}

void Path::addRect(const Rect& r) {
  // The corners run top-left, top-right, bottom-right, bottom-left.
  moveTo(r.left, r.top);
  lineTo(r.right, r.top);
  lineTo(r.right, r.bottom);
  lineTo(r.left, r.bottom);
  close();
}

void Path::addRRect(const RRect& input) {
  if (input.isRect()) {
    addRect(input.rect);
    return;
  }
  // Corners use the radii from scaledRadii(), not the input's radii.
  RRect rr = input.scaledRadii();
  const Rect& r = rr.rect;
  double k = kKappa;
  moveTo(r.left + rr.topLeft.x, r.top);
  lineTo(r.right - rr.topRight.x, r.top);
  // Each control sits k·radius along the tangent from its arc end. With radius 10, the first
  // control is 4.48 in from the corner. A zero corner skips the curve, and the straight sides meet
  // at the corner point.
  if (!rr.topRight.isZero())
    cubicTo(r.right - rr.topRight.x * (1 - k), r.top, r.right, r.top + rr.topRight.y * (1 - k), r.right,
            r.top + rr.topRight.y);
  lineTo(r.right, r.bottom - rr.bottomRight.y);
  if (!rr.bottomRight.isZero())
    cubicTo(r.right, r.bottom - rr.bottomRight.y * (1 - k), r.right - rr.bottomRight.x * (1 - k), r.bottom,
            r.right - rr.bottomRight.x, r.bottom);
  lineTo(r.left + rr.bottomLeft.x, r.bottom);
  if (!rr.bottomLeft.isZero())
    cubicTo(r.left + rr.bottomLeft.x * (1 - k), r.bottom, r.left, r.bottom - rr.bottomLeft.y * (1 - k), r.left,
            r.bottom - rr.bottomLeft.y);
  lineTo(r.left, r.top + rr.topLeft.y);
  if (!rr.topLeft.isZero())
    cubicTo(r.left, r.top + rr.topLeft.y * (1 - k), r.left + rr.topLeft.x * (1 - k), r.top, r.left + rr.topLeft.x,
            r.top);
  close();
}

void Path::addOval(const Rect& r) {
  // Four quarter cubics starting at angle 0, closed into one contour.
  arcTo(r, 0, 2 * kPi, ArcStart::newContour);
  close();
}

void Path::addArc(const Rect& oval, double startAngle, double sweepAngle) {
  // Always starts a new contour and leaves it open.
  arcTo(oval, startAngle, sweepAngle, ArcStart::newContour);
}

void Path::addPolygon(const std::vector<Offset>& points, bool closed) {
  // An empty list adds nothing, and a single point adds a lone move.
  if (points.empty()) return;
  moveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
  if (closed) close();
}

void Path::addPath(const Path& other, Offset offset) {
  Path moved = other.shifted(offset);
  verbs_.insert(verbs_.end(), moved.verbs_.begin(), moved.verbs_.end());
  points_.insert(points_.end(), moved.points_.begin(), moved.points_.end());
  // If the other path has no current point, this path's start and current point are kept.
  // Otherwise the next segment continues from the end of the appended path.
  if (moved.hasCurrent_) {
    start_ = moved.start_;
    current_ = moved.current_;
    hasCurrent_ = true;
  }
}

void Path::addRoundedSuperellipse(const Rect& r, double radius) {
  double half = std::min(r.width(), r.height()) / 2;
  // With a 100×40 rect and radius 15, half is 20, the radius stays 15, and ext = min(24, 20) = 20.
  radius = std::clamp(radius, 0.0, half);
  if (radius <= 0) {
    addRect(r);
    return;
  }
  // Each corner is a quadrant of the superellipse |x|^4 + |y|^4 = 1 spanning
  // 1.6·radius along both sides: about as round as a circular corner of
  // `radius`, but the curvature eases in from the straight sides instead of
  // jumping. Flattened finely enough to be smooth at high pixel ratios.
  constexpr double kExponent = 4;
  constexpr int kSteps = 24;
  double ext = std::min(radius * 1.6, half);
  auto corner = [&](Offset cornerPt, Offset dirA, Offset dirB) {
    // dirA runs along the incoming side toward the corner, dirB along the
    // outgoing side away from it.
    Offset q = cornerPt - dirA * ext + dirB * ext;
    for (int i = 1; i <= kSteps; ++i) {
      double t = (kPi / 2) * i / kSteps;
      // x = sin^(1/2)·ext and y = cos^(1/2)·ext satisfy x⁴ + y⁴ = ext⁴. At t = 0 the point is
      // where the side's lineTo ended, so i starts at 1. At t = π/2 it reaches the start of the
      // next side.
      double s = std::pow(std::sin(t), 2 / kExponent), c = std::pow(std::cos(t), 2 / kExponent);
      Offset p = q + dirA * (ext * s) - dirB * (ext * c);
      lineTo(p.x, p.y);
    }
  };
  moveTo(r.left + ext, r.top);
  lineTo(r.right - ext, r.top);
  corner({r.right, r.top}, {1, 0}, {0, 1});
  lineTo(r.right, r.bottom - ext);
  corner({r.right, r.bottom}, {0, 1}, {-1, 0});
  lineTo(r.left + ext, r.bottom);
  corner({r.left, r.bottom}, {-1, 0}, {0, -1});
  lineTo(r.left, r.top + ext);
  corner({r.left, r.top}, {0, -1}, {1, 0});
  close();
}

// Covers every stored point, control points included, so it can be larger than the drawn curve.
Rect Path::bounds() const { return Rect::bounding(points_); }

Path Path::transformed(const Matrix& m) const {
  Path out = *this;
  // start_ and current_ are mapped too, so segments added later continue from the transformed
  // positions.
  for (auto& p : out.points_) p = m.map(p);
  out.start_ = m.map(start_);
  out.current_ = m.map(current_);
  return out;
}

Path Path::shifted(Offset by) const { return transformed(Matrix::translation(by.x, by.y)); }

bool Path::contains(Offset p) const {
  // Flatten into polygons, then count crossings (winding or parity).
  std::vector<std::vector<Offset>> polys;
  // pi advances in step with the verbs by each verb's point count.
  std::size_t pi = 0;
  Offset cur;
  for (Verb v : verbs_) {
    switch (v) {
      case Verb::move:
        polys.push_back({points_[pi]});
        cur = points_[pi++];
        break;
      case Verb::line:
        // Seeds a polygon from cur when a drawing verb has no preceding move.
        if (polys.empty()) polys.push_back({cur});
        polys.back().push_back(points_[pi]);
        cur = points_[pi++];
        break;
      case Verb::quad: {
        if (polys.empty()) polys.push_back({cur});
        Offset c = points_[pi], e = points_[pi + 1];
        // Degree elevation: a quad is a cubic with these controls.
        Offset c1 = cur + (c - cur) * (2.0 / 3.0), c2 = e + (c - e) * (2.0 / 3.0);
        flattenCubic(cur, c1, c2, e, polys.back());
        cur = e;
        pi += 2;
        break;
      }
      case Verb::cubic:
        if (polys.empty()) polys.push_back({cur});
        flattenCubic(cur, points_[pi], points_[pi + 1], points_[pi + 2], polys.back());
        cur = points_[pi + 2];
        pi += 3;
        break;
      case Verb::close:
        // No closing point is appended. The wraparound edge in the crossing loop closes every
        // polygon, open contours included.
        if (!polys.empty()) cur = polys.back().front();
        break;
    }
  }
  int winding = 0;
  for (const auto& poly : polys) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      Offset a = poly[i], b = poly[(i + 1) % poly.size()];
      // The half-open test a.y <= p.y < b.y counts a vertex lying on p's row once. An edge going
      // up in y adds 1 when p is left of it (positive cross product). An edge going down subtracts
      // 1 when p is to its right.
      if (a.y <= p.y) {
        if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++winding;
      } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
        --winding;
      }
    }
  }
  // Two nested squares wound the same way give winding 2 at the centre: inside for nonzero,
  // outside for even-odd.
  return fillType_ == FillType::evenOdd ? (winding & 1) != 0 : winding != 0;
}

}  // namespace engine
