/*
 * Lays out a header sliver that shrinks from maxExtent_ to minExtent_ as it scrolls, then stays at
 * minExtent_ and overlaps what follows. When build_ is set, it is called inside a layout callback
 * each time the extent differs from the extent last built for.
 */
#include "toolkit/scroll/render_sliver_collapsing_header.h"

#include <algorithm>

namespace toolkit {

// A max below the min is raised to the min.
RenderSliverCollapsingHeader::RenderSliverCollapsingHeader(double minExtent, double maxExtent)
    : minExtent_(minExtent), maxExtent_(std::max(minExtent, maxExtent)) {}

void RenderSliverCollapsingHeader::setExtents(double minExtent, double maxExtent) {
  maxExtent = std::max(minExtent, maxExtent);
  if (minExtent_ == minExtent && maxExtent_ == maxExtent) return;
  minExtent_ = minExtent;
  maxExtent_ = maxExtent;
  markNeedsLayout();
}

// Clearing builtFor_ makes the next layout call build_ even at an unchanged extent.
void RenderSliverCollapsingHeader::markNeedsBuild() {
  builtFor_.reset();
  markNeedsLayout();
}

void RenderSliverCollapsingHeader::performSliverLayout() {
  const SliverConstraints& c = sliverConstraints();
  // With min 56, max 200 and scroll offset 100, the extent is 100. At offset 180 it stays at 56.
  currentExtent_ = std::max(minExtent_, maxExtent_ - c.scrollOffset);
  if (build_ && builtFor_ != currentExtent_) {
    builtFor_ = currentExtent_;
    invokeLayoutCallback([this] { build_(currentExtent_); });
  }
  if (RenderBox* kid = child()) {
    // The child is tight on the main axis at the current extent.
    kid->layout(c.asBoxConstraints(currentExtent_, currentExtent_), ParentUsesSize::yes);
    kid->parentData()->offset = {};
  }
  const double room = std::max(0.0, c.remainingPaintExtent - c.overlap);
  SliverGeometry g;
  g.scrollExtent = maxExtent_;
  g.paintOrigin = c.overlap;
  g.paintExtent = std::min(currentExtent_, room);
  // At offset 180 this gives 20 while 56 is painted, so the rest overlaps the next sliver.
  g.layoutExtent = std::clamp(maxExtent_ - c.scrollOffset, 0.0, room);
  g.maxPaintExtent = maxExtent_;
  g.hitTestExtent = g.paintExtent;
  g.cacheExtent = g.layoutExtent > 0 ? -c.cacheOrigin + g.layoutExtent : g.layoutExtent;
  g.hasVisualOverflow = true;
  setGeometry(g);
}

}  // namespace toolkit
