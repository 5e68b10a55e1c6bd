#include "toolkit/scroll/render_sliver.h"

#include <algorithm>

namespace toolkit {

BoxConstraints SliverConstraints::asBoxConstraints(double minExtent, double maxExtent) const {
  if (axis == Axis::vertical) return {crossAxisExtent, crossAxisExtent, minExtent, maxExtent};
  return {minExtent, maxExtent, crossAxisExtent, crossAxisExtent};
}

void RenderSliver::layoutAsSliver(const SliverConstraints& constraints) {
  // A sliver that asked for a correction lays out again even when the
  // corrected offset leaves its constraints as they were.
  if (!(constraints == sliverConstraints_) || geometry_.scrollOffsetCorrection != 0) {
    sliverConstraints_ = constraints;
    generation_ += 1;
  }
  // The box constraints carry only the generation: the sliver lays out
  // again when its sliver constraints changed or it was marked, and, being
  // loosely constrained with its size used, it is never a relayout
  // boundary: a change inside it reaches the viewport.
  layout(BoxConstraints{0, generation_, 0, kInfinity}, ParentUsesSize::yes);
}

void RenderSliver::performLayout() {
  performSliverLayout();
  const double extent = std::max(0.0, geometry_.paintExtent);
  const double cross = sliverConstraints_.crossAxisExtent;
  setSize(axis() == Axis::vertical ? Size{cross, extent} : Size{extent, cross});
  if (sliverConstraints_.order == AxisOrder::reverse) {
    // Laid out forward; the children go to the mirrored places.
    const bool vertical = axis() == Axis::vertical;
    visitChildren([&](RenderBox& child) {
      if (!child.hasSize() || !child.parentData()) return;
      Offset& at = child.parentData()->offset;
      if (vertical) {
        at.y = extent - at.y - child.size().height;
      } else {
        at.x = extent - at.x - child.size().width;
      }
    });
  }
}

Offset RenderSliver::mainCross(double main, double cross) const {
  return axis() == Axis::vertical ? Offset{cross, main} : Offset{main, cross};
}

double RenderSliver::calculatePaintOffset(double from, double to) const {
  const SliverConstraints& c = sliverConstraints_;
  const double a = c.scrollOffset;
  const double b = c.scrollOffset + c.remainingPaintExtent;
  return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0, c.remainingPaintExtent);
}

double RenderSliver::calculateCacheOffset(double from, double to) const {
  const SliverConstraints& c = sliverConstraints_;
  const double a = c.scrollOffset + c.cacheOrigin;
  const double b = c.scrollOffset + c.remainingCacheExtent;
  return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0, c.remainingCacheExtent);
}

double RenderSliver::childScrollOffset(const RenderBox&) const { return 0; }

}  // namespace toolkit
