// toolkit::SliverConstraints and toolkit::SliverGeometry: the layout
// protocol between a viewport and the slivers inside it (lists, grids,
// boxes, headers), laid out one after another along the scroll axis.
//
//   viewport leading edge ─┐
//   ───────────────────────┼──────────────────────────────────
//   | sliver A  (scrolled) |  visible        |  (below)      |
//                          ├─ scrollOffset of A = how far A's start lies
//                          │  before the leading edge (0 once A starts in view)
//                          └─ remainingPaintExtent = room left in the viewport
//
// A sliver answers with its geometry: how far it scrolls (scrollExtent),
// how much of the viewport it paints (paintExtent) and takes from the
// slivers after it (layoutExtent; less than paintExtent for a pinned
// header, which the content below slides under). A sliver that finds the
// scroll offset wrong (items above turned out taller or shorter than
// estimated) asks for a scrollOffsetCorrection, and the viewport lays out
// again with the corrected offset.
#pragma once

#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

// Which way the content runs along the axis from its start: forward (down,
// or left to right) or reverse (right to left: a horizontal list in
// right-to-left text). Slivers lay out the same either way; their boxes
// and children are then placed mirrored along the axis.
enum class AxisOrder { forward, reverse };

struct SliverConstraints {
  Axis axis = Axis::vertical;
  AxisOrder order = AxisOrder::forward;
  // How far the sliver's start lies before the viewport's leading edge (≥ 0).
  double scrollOffset = 0;
  // The scroll extent of the slivers before this one.
  double precedingScrollExtent = 0;
  // How much of this sliver's leading part is covered by pinned slivers
  // before it.
  double overlap = 0;
  double remainingPaintExtent = 0;
  double crossAxisExtent = 0;
  double viewportMainAxisExtent = 0;
  // Where building should start, relative to scrollOffset (≤ 0: some room
  // before the visible part is built too), and how much to build from there.
  double cacheOrigin = 0;
  double remainingCacheExtent = 0;

  // Box constraints for a child: the cross axis tight, the main axis from
  // `minExtent` to `maxExtent`.
  BoxConstraints asBoxConstraints(double minExtent = 0, double maxExtent = kInfinity) const;
  friend bool operator==(const SliverConstraints&, const SliverConstraints&) = default;
};

struct SliverGeometry {
  double scrollExtent = 0;
  double paintExtent = 0;
  // Where painting starts relative to where the sliver's layout position is
  // (a pinned header that is pushed stays at 0).
  double paintOrigin = 0;
  double layoutExtent = 0;
  double maxPaintExtent = 0;
  double hitTestExtent = 0;
  double cacheExtent = 0;
  double scrollOffsetCorrection = 0;
  bool hasVisualOverflow = false;

  bool visible() const { return paintExtent > 0; }
};

}  // namespace toolkit
