/*
 * Lays one child sliver out inside padding along the scroll axis. It first works out how much of
 * the leading padding is painted and cached. It then shifts the child's constraints past that
 * leading padding. The geometry it reports combines the child's extents with the shares of both
 * paddings. A scroll-offset correction from the child stops the layout and is passed up as it is.
 */
#include "toolkit/scroll/render_sliver_padding.h"

#include <algorithm>

namespace toolkit {

void RenderSliverPadding::setPadding(const EdgeInsets& padding) {
  if (padding_ == padding) return;
  padding_ = padding;
  markNeedsLayout();
}

double RenderSliverPadding::childScrollOffset(const RenderBox&) const { return before(); }

void RenderSliverPadding::performSliverLayout() {
  const SliverConstraints& c = sliverConstraints();
  const double mainPadding = before() + after();
  auto* kid = static_cast<RenderSliver*>(child());
  // With no child, the padding alone is the scroll extent, painted only as far as the remaining
  // paint extent allows.
  if (!kid) {
    SliverGeometry g;
    g.scrollExtent = mainPadding;
    g.paintExtent = std::min(mainPadding, c.remainingPaintExtent);
    g.layoutExtent = g.paintExtent;
    g.maxPaintExtent = mainPadding;
    setGeometry(g);
    return;
  }
  const double beforePaint = calculatePaintOffset(0, before());
  const double beforeCache = calculateCacheOffset(0, before());
  SliverConstraints inner = c;
  // The child's scroll offset counts from the end of the leading padding: with a scroll offset of
  // 30 and 20 of padding the child sees 10, and with 10 it sees 0.
  inner.scrollOffset = std::max(0.0, c.scrollOffset - before());
  inner.cacheOrigin = std::min(0.0, c.cacheOrigin + before());
  inner.overlap = std::max(0.0, c.overlap - beforePaint);
  inner.remainingPaintExtent = c.remainingPaintExtent - beforePaint;
  inner.remainingCacheExtent = c.remainingCacheExtent - beforeCache;
  inner.crossAxisExtent = std::max(0.0, c.crossAxisExtent - crossSum());
  inner.precedingScrollExtent = before() + c.precedingScrollExtent;
  kid->layoutAsSliver(inner);
  const SliverGeometry& k = kid->geometry();
  // Returned at once, before any geometry is built from the child's now stale numbers.
  if (k.scrollOffsetCorrection != 0) {
    setGeometry({.scrollOffsetCorrection = k.scrollOffsetCorrection});
    return;
  }
  // The trailing padding spans [before + child extent, before + after + child extent] in this
  // sliver's own scroll coordinates.
  const double afterPaint = calculatePaintOffset(before() + k.scrollExtent, mainPadding + k.scrollExtent);
  const double afterCache = calculateCacheOffset(before() + k.scrollExtent, mainPadding + k.scrollExtent);
  const double paddingPaint = beforePaint + afterPaint;
  SliverGeometry g;
  g.paintOrigin = k.paintOrigin;
  g.scrollExtent = mainPadding + k.scrollExtent;
  // The child's paint extent can exceed its layout extent; the larger of that and its layout plus
  // trailing padding is kept, capped at the remaining paint extent.
  g.paintExtent = std::min(beforePaint + std::max(k.paintExtent, k.layoutExtent + afterPaint), c.remainingPaintExtent);
  g.layoutExtent = std::min(paddingPaint + k.layoutExtent, g.paintExtent);
  g.cacheExtent = std::min(beforeCache + afterCache + k.cacheExtent, c.remainingCacheExtent);
  g.maxPaintExtent = mainPadding + k.maxPaintExtent;
  g.hitTestExtent = std::max(paddingPaint + k.paintExtent, beforePaint + k.hitTestExtent);
  g.hasVisualOverflow = k.hasVisualOverflow;
  setGeometry(g);
  // The child is painted right after the visible part of the leading padding.
  kid->parentData()->offset = mainCross(beforePaint, crossBefore());
}

}  // namespace toolkit
