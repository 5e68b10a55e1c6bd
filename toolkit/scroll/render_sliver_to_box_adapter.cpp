/*
 * Wraps one box child as a sliver. The box gets box constraints derived from the sliver
 * constraints, and its main-axis size becomes the scroll extent. Its visible part sets the paint,
 * layout and hit-test extents.
 */
#include "toolkit/scroll/render_sliver_to_box_adapter.h"

#include <algorithm>

namespace toolkit {

void RenderSliverToBoxAdapter::performSliverLayout() {
  RenderBox* kid = child();
  const SliverConstraints& c = sliverConstraints();
  if (!kid) {
    setGeometry({});
    return;
  }
  kid->layout(c.asBoxConstraints(), ParentUsesSize::yes);
  const double extent = mainExtentOf(kid->size());
  const double painted = calculatePaintOffset(0, extent);
  SliverGeometry g;
  g.scrollExtent = extent;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.cacheExtent = calculateCacheOffset(0, extent);
  g.maxPaintExtent = extent;
  g.hitTestExtent = painted;
  g.hasVisualOverflow = extent > c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
  // The box moves back by the scroll offset: scrolled by 40, its top 40 lie before the sliver's
  // start.
  kid->parentData()->offset = mainCross(-c.scrollOffset, 0);
}

double RenderSliverToBoxAdapter::childScrollOffset(const RenderBox&) const { return 0; }

}  // namespace toolkit
