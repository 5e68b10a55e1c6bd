// engine::Path: a geometric outline made of contours of lines and Bézier
// curves, in logical pixels.
//
// Arcs, ovals and rounded corners are turned into cubic curves as they are
// added, so a backend only has to replay move/line/quad/cubic/close. Copying a
// Path copies its points (paths are small; a picture keeps its own copy).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/export.h"
#include "engine/paint/matrix.h"
#include "engine/paint/rrect.h"

namespace engine {

enum class FillType { nonZero, evenOdd };

class ENGINE_API Path {
 public:
  enum class Verb : std::uint8_t { move, line, quad, cubic, close };

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void quadraticBezierTo(double x1, double y1, double x2, double y2);
  void cubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // An arc of the ellipse inscribed in `oval`, angles in radians clockwise
  // from the positive x axis. Joins the current point with a line unless
  // `startNewContour` or there is none.
  enum class ArcStart { connect, newContour };
  void arcTo(const Rect& oval, double startAngle, double sweepAngle, ArcStart start = ArcStart::connect);
  void close();

  void addRect(const Rect& r);
  void addRRect(const RRect& r);
  void addOval(const Rect& r);
  void addArc(const Rect& oval, double startAngle, double sweepAngle);
  void addPolygon(const std::vector<Offset>& points, bool closed);
  void addPath(const Path& other, Offset offset = {});
  // A rounded superellipse ("squircle" corners): like a rounded rectangle of
  // corner radius `radius`, but the curvature eases into the straight sides.
  // The radius is capped at half the shorter side.
  void addRoundedSuperellipse(const Rect& r, double radius);

  void setFillType(FillType type) { fillType_ = type; }
  FillType fillType() const { return fillType_; }

  bool isEmpty() const { return verbs_.empty(); }
  // The bounds of all points, control points included (conservative).
  Rect bounds() const;
  [[nodiscard]] Path transformed(const Matrix& m) const;
  [[nodiscard]] Path shifted(Offset by) const;
  // Whether `p` lies inside, by the fill type (curves are flattened).
  bool contains(Offset p) const;

  // For backends: verbs and their points (move/line 1, quad 2, cubic 3,
  // close 0), in order.
  const std::vector<Verb>& verbs() const { return verbs_; }
  const std::vector<Offset>& points() const { return points_; }

  friend bool operator==(const Path&, const Path&) = default;

 private:
  void ensureStart();
  std::vector<Verb> verbs_;
  std::vector<Offset> points_;
  FillType fillType_ = FillType::nonZero;
  Offset start_;
  Offset current_;
  bool hasCurrent_ = false;
};

}  // namespace engine
