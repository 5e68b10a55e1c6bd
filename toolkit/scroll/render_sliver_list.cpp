#include "toolkit/scroll/render_sliver_list.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
constexpr double kPrecision = 1e-9;
}  // namespace

void RenderSliverList::setItemExtent(std::optional<double> extent) {
  if (itemExtent_ == extent) return;
  itemExtent_ = extent;
  markNeedsLayout();
}

void RenderSliverList::setViewportFraction(std::optional<double> fraction) {
  if (viewportFraction_ == fraction) return;
  viewportFraction_ = fraction;
  markNeedsLayout();
}

std::optional<double> RenderSliverList::fixedExtent() const {
  if (itemExtent_) return std::max(0.0, *itemExtent_);
  if (viewportFraction_) return std::max(0.0, *viewportFraction_ * sliverConstraints().viewportMainAxisExtent);
  return std::nullopt;
}

void RenderSliverList::performSliverLayout() {
  const std::optional<int> count = managerChildCount();
  if (count && *count <= 0) {
    keepOnly(0, -1);
    setGeometry({});
    return;
  }
  if (const std::optional<double> extent = fixedExtent()) {
    layoutFixed(*extent);
  } else {
    layoutVariable();
  }
}

void RenderSliverList::layoutFixed(double extent) {
  const SliverConstraints& c = sliverConstraints();
  const std::optional<int> count = managerChildCount();
  const double start = c.scrollOffset + c.cacheOrigin;
  const double end = start + c.remainingCacheExtent;
  int first = extent > 0 ? int(std::floor(start / extent + kPrecision)) : 0;
  int last = extent > 0 ? int(std::ceil(end / extent - kPrecision)) - 1 : 0;
  if (count) {
    first = std::min(first, *count - 1);
    last = std::min(last, *count - 1);
  }
  first = std::max(first, 0);
  last = std::max(last, first);
  keepOnly(first, last);

  const BoxConstraints childConstraints = c.asBoxConstraints(extent, extent);
  int built = first - 1;
  bool reachedEnd = count && last == *count - 1;
  for (int index = first; index <= last; ++index) {
    RenderBox* child = ensureChild(index);
    if (!child) {
      reachedEnd = true;
      break;
    }
    child->layout(childConstraints, ParentUsesSize::yes);
    setLayoutOffset(*child, index * extent);
    built = index;
  }
  keepOnly(first, built);
  placeChildren();

  const int total = count ? *count : (reachedEnd ? built + 1 : built + 2);
  const double scrollExtent = total * extent;
  const double leading = first * extent;
  const double trailing = (built + 1) * extent;
  setChildrenGeometry(leading, trailing, scrollExtent);
}

void RenderSliverList::shiftChildren(double delta) {
  for (const auto& entry : children()) setLayoutOffset(*entry.second, layoutOffsetOf(*entry.second) + delta);
}

bool RenderSliverList::jumpNear(double target, bool forward) {
  const SliverConstraints& c = sliverConstraints();
  const RenderBox& first = *children().begin()->second;
  const RenderBox& last = *children().rbegin()->second;
  const int firstIndex = children().begin()->first;
  const int lastIndex = children().rbegin()->first;
  const double lead = layoutOffsetOf(first);
  const double tail = layoutOffsetOf(last) + childMainExtent(last);
  const double gap = forward ? target - tail : lead - target;
  // Near enough: walk there child by child.
  if (gap <= std::max(2 * c.viewportMainAxisExtent, 1000.0)) return false;
  const double average = (tail - lead) / double(children().size());
  if (average <= 0) return false;
  // Estimated from the start of the list, as the scroll extent is: a jump
  // back to the start lands on the first child.
  int index = int(std::floor(target / average));
  if (const std::optional<int> count = managerChildCount()) index = std::min(index, *count - 1);
  index = std::max(index, 0);
  if (forward ? index <= lastIndex + 1 : index >= firstIndex - 1) return false;
  const double offset = index * average;
  RenderBox* landed = ensureChild(index);
  if (!landed) return false;
  landed->layout(c.asBoxConstraints(), ParentUsesSize::yes);
  setLayoutOffset(*landed, offset);
  keepOnly(index, index);
  return true;
}

void RenderSliverList::layoutVariable() {
  const SliverConstraints& c = sliverConstraints();
  const std::optional<int> count = managerChildCount();
  const double start = c.scrollOffset + c.cacheOrigin;
  const double end = start + c.remainingCacheExtent;
  const BoxConstraints childConstraints = c.asBoxConstraints();
  auto layoutChild = [&](RenderBox& child) { child.layout(childConstraints, ParentUsesSize::yes); };
  // Whether a child lies wholly before the cache area. An empty child right
  // at its start is inside: it may grow later (a section whose load has not
  // arrived), and dropped there it would never be built again, since the
  // children after it already start at `start`.
  auto endsBeforeStart = [&](const RenderBox& child) {
    const double extent = childMainExtent(child);
    const double childEnd = layoutOffsetOf(child) + extent;
    return extent > kPrecision ? childEnd <= start + kPrecision : childEnd < start - kPrecision;
  };

  // 1. An anchor: the first child kept from the last layout, else index 0.
  if (children().empty()) {
    RenderBox* first = ensureChild(0);
    if (!first) {
      setGeometry({});
      return;
    }
    setLayoutOffset(*first, 0);
  }

  // 2. Lay the kept children out again, chained from the anchor (their
  // sizes may have changed).
  {
    const std::vector<int> indices = childIndices();
    double offset = layoutOffsetOf(*childAt(indices.front()));
    int expected = indices.front();
    for (int index : indices) {
      if (index != expected) {  // a gap (children were re-indexed): drop the rest
        keepOnly(indices.front(), expected - 1);
        break;
      }
      RenderBox& child = *childAt(index);
      layoutChild(child);
      setLayoutOffset(child, offset);
      offset += childMainExtent(child);
      ++expected;
    }
  }
  if (count) keepOnly(0, *count - 1);
  if (children().empty()) {
    // Every kept child was past a shortened end: start again from the top.
    RenderBox* first = ensureChild(0);
    if (!first) {
      setGeometry({});
      return;
    }
    layoutChild(*first);
    setLayoutOffset(*first, 0);
  }

  // 3. Children before the first one, until it starts at or before `start`.
  while (true) {
    const int firstIndex = children().begin()->first;
    RenderBox& first = *children().begin()->second;
    const double firstOffset = layoutOffsetOf(first);
    if (firstIndex == 0) {
      if (std::fabs(firstOffset) > kPrecision) {
        // The items above were estimated wrong: put the first at 0 and let
        // the viewport move by as much.
        shiftChildren(-firstOffset);
        setGeometry({.scrollOffsetCorrection = -firstOffset});
        return;
      }
      break;
    }
    if (firstOffset <= start + kPrecision) break;
    if (jumpNear(start, /*forward=*/false)) continue;
    RenderBox* earlier = ensureChild(firstIndex - 1);
    if (!earlier) break;
    layoutChild(*earlier);
    const double earlierOffset = firstOffset - childMainExtent(*earlier);
    setLayoutOffset(*earlier, earlierOffset);
    if (earlierOffset < -kPrecision) {
      // No room above for the items before it: shift everything down.
      shiftChildren(-earlierOffset);
      setGeometry({.scrollOffsetCorrection = -earlierOffset});
      return;
    }
  }

  // 4. Children after the last one, until the end of the cache area; the
  // leading ones that scrolled out go on the way (so a long jump keeps few
  // children alive).
  bool reachedEnd = false;
  while (true) {
    const int lastIndex = children().rbegin()->first;
    RenderBox& last = *children().rbegin()->second;
    const double lastEnd = layoutOffsetOf(last) + childMainExtent(last);
    if (count && lastIndex >= *count - 1) {
      reachedEnd = true;
      break;
    }
    if (lastEnd >= end - kPrecision) break;
    if (jumpNear(start, /*forward=*/true)) continue;
    RenderBox* next = ensureChild(lastIndex + 1);
    if (!next) {
      reachedEnd = true;
      break;
    }
    layoutChild(*next);
    setLayoutOffset(*next, lastEnd);
    while (children().size() > 1) {
      RenderBox& lead = *children().begin()->second;
      if (!endsBeforeStart(lead)) break;
      // Keep it while it is the only one before `start` that the next
      // layout could anchor on.
      const RenderBox& second = *std::next(children().begin())->second;
      if (layoutOffsetOf(second) > start + kPrecision) break;
      removeChildAt(children().begin()->first);
    }
  }

  // 5. Drop what lies wholly outside the cache area (keeping one child).
  {
    std::vector<int> drop;
    for (const auto& [index, child] : children()) {
      if (endsBeforeStart(*child) || layoutOffsetOf(*child) >= end - kPrecision) drop.push_back(index);
    }
    if (drop.size() == children().size()) drop.pop_back();
    for (int index : drop) removeChildAt(index);
  }
  placeChildren();

  // 6. Geometry, with an estimate for the children never built.
  const RenderBox& firstChild = *children().begin()->second;
  const RenderBox& lastChild = *children().rbegin()->second;
  const int lastIndex = children().rbegin()->first;
  const double leading = layoutOffsetOf(firstChild);
  const double trailing = layoutOffsetOf(lastChild) + childMainExtent(lastChild);
  double scrollExtent = trailing;
  if (!reachedEnd) {
    const double average = (trailing - leading) / double(children().size());
    const int remaining = count ? *count - 1 - lastIndex : 1;
    scrollExtent = trailing + average * std::max(0, remaining);
  }
  setChildrenGeometry(leading, trailing, scrollExtent);
}

}  // namespace toolkit
