// toolkit::RenderSliver: a render box that lays out as a piece of a
// scrolling viewport (see SliverConstraints).
//
// A sliver is a RenderBox so that it takes part in the tree as any box does
// (painting, hit testing, markNeedsLayout, transforms); its size is the
// part of the viewport it paints, and its parent places it at the start of
// that part. Its children's offsets are relative to that same place, so a
// child that is partly scrolled off has a negative main-axis offset.
// Parents lay it out with layoutAsSliver(), never with layout().
#pragma once

#include "toolkit/layout/render_box.h"
#include "toolkit/scroll/sliver_constraints.h"

namespace toolkit {

class RenderSliver : public RenderBox {
 public:
  // Lays this sliver out for `constraints` (again only when they changed or
  // it needs layout); geometry() is then valid.
  void layoutAsSliver(const SliverConstraints& constraints);
  const SliverConstraints& sliverConstraints() const { return sliverConstraints_; }
  const SliverGeometry& geometry() const { return geometry_; }
  Axis axis() const { return sliverConstraints_.axis; }

  // The part of [from, to) (scroll offsets within this sliver) that shows
  // in the viewport, and the part that lies in the cache area.
  double calculatePaintOffset(double from, double to) const;
  double calculateCacheOffset(double from, double to) const;
  // The scroll offset of `child`'s leading edge within this sliver (for
  // revealing a child); 0 for slivers without box children.
  virtual double childScrollOffset(const RenderBox& child) const;

  // RenderBox:
  const char* debugName() const override { return "RenderSliver"; }

 protected:
  // Sets geometry() from sliverConstraints() and lays out the children.
  virtual void performSliverLayout() = 0;
  void setGeometry(const SliverGeometry& geometry) { geometry_ = geometry; }
  // A point on the main and cross axes as an Offset.
  Offset mainCross(double main, double cross) const;
  double mainExtentOf(Size size) const { return axis() == Axis::vertical ? size.height : size.width; }

  // RenderBox:
  void performLayout() final;

 private:
  SliverConstraints sliverConstraints_;
  SliverGeometry geometry_;
  // Bumped whenever the sliver constraints change, so that layout() sees
  // different box constraints and lays out again (see layoutAsSliver).
  double generation_ = 0;
};

}  // namespace toolkit
