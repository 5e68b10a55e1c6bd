/*
 * Lays out a grid sliver: it builds only the children whose rows meet the cache window, sizes each
 * to one tile, and places each by row and column. GridDelegate turns the cross-axis extent into a
 * column count, tile sizes and strides. The sliver gets its scroll extent from the child count, or
 * estimates it while the count is unknown.
 */
#include "toolkit/scroll/render_sliver_grid.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

GridGeometry GridDelegate::geometryFor(double crossAxisExtent) const {
  GridGeometry g;
  if (crossAxisCount) {
    g.crossAxisCount = std::max(1, *crossAxisCount);
  } else if (maxCrossAxisExtent && *maxCrossAxisExtent > 0) {
    // With cross extent 400, max 150 and spacing 10, the count is ceil(400 / 160) = 3.
    g.crossAxisCount = std::max(1, int(std::ceil(crossAxisExtent / (*maxCrossAxisExtent + crossAxisSpacing))));
  }
  // The spacing between columns is taken out first, so three columns of 400 leave 380, about
  // 126.67 each.
  const double usable = std::max(0.0, crossAxisExtent - crossAxisSpacing * (g.crossAxisCount - 1));
  g.tileCrossExtent = usable / g.crossAxisCount;
  // The 1e-9 floor keeps a zero aspect ratio from dividing by zero.
  g.tileMainExtent = mainAxisExtent ? *mainAxisExtent : g.tileCrossExtent / std::max(1e-9, childAspectRatio);
  g.crossAxisStride = g.tileCrossExtent + crossAxisSpacing;
  g.mainAxisStride = g.tileMainExtent + mainAxisSpacing;
  return g;
}

void RenderSliverGrid::setDelegate(const GridDelegate& delegate) {
  if (delegate_ == delegate) return;
  delegate_ = delegate;
  markNeedsLayout();
}

void RenderSliverGrid::performSliverLayout() {
  const SliverConstraints& c = sliverConstraints();
  const std::optional<int> count = managerChildCount();
  // A count of zero drops every child and gives empty geometry.
  if (count && *count <= 0) {
    keepOnly(0, -1);
    setGeometry({});
    return;
  }
  const GridGeometry grid = delegate_.geometryFor(c.crossAxisExtent);
  const double stride = std::max(1e-9, grid.mainAxisStride);
  const double start = c.scrollOffset + c.cacheOrigin;
  const double end = start + c.remainingCacheExtent;
  // With stride 110 and a window from 0 to 500, rows run from 0 to ceil(500 / 110) - 1 = 4, so 3
  // columns give indices 0 to 14.
  const int firstRow = std::max(0, int(std::floor(start / stride)));
  const int lastRow = std::max(firstRow, int(std::ceil(end / stride)) - 1);
  int first = firstRow * grid.crossAxisCount;
  int last = (lastRow + 1) * grid.crossAxisCount - 1;
  if (count) {
    first = std::min(first, *count - 1);
    last = std::min(last, *count - 1);
  }
  // Children outside the range are dropped before any new ones are built.
  keepOnly(first, last);

  const BoxConstraints tile = (c.axis == Axis::vertical)
                                  ? BoxConstraints::tight({grid.tileCrossExtent, grid.tileMainExtent})
                                  : BoxConstraints::tight({grid.tileMainExtent, grid.tileCrossExtent});
  int built = first - 1;
  bool reachedEnd = count && last == *count - 1;
  for (int index = first; index <= last; ++index) {
    RenderBox* child = ensureChild(index);
    // A missing child marks the end of the list, so the loop stops there.
    if (!child) {
      reachedEnd = true;
      break;
    }
    child->layout(tile, ParentUsesSize::yes);
    const int row = index / grid.crossAxisCount;
    setLayoutOffset(*child, row * stride);
    built = index;
  }
  // Children past the last one built are dropped as well.
  keepOnly(first, built);
  // Index 7 with 3 columns sits in column 1, one cross stride in.
  placeChildren([&grid](int index, const RenderBox&) { return (index % grid.crossAxisCount) * grid.crossAxisStride; });

  // With no known count and no end reached, one more row is assumed, so scrolling can continue.
  // For example, built 14 with 3 columns gives a total of 18, which is 6 rows.
  const int total = count ? *count : (reachedEnd ? built + 1 : built + 1 + grid.crossAxisCount);
  const int rows = (total + grid.crossAxisCount - 1) / grid.crossAxisCount;
  // The spacing after the last row is not part of the extent.
  const double scrollExtent = std::max(0.0, rows * stride - delegate_.mainAxisSpacing);
  const int firstBuiltRow = first / grid.crossAxisCount;
  const int lastBuiltRow = built / grid.crossAxisCount;
  const double leading = firstBuiltRow * stride;
  const double trailing = std::min(scrollExtent, (lastBuiltRow + 1) * stride);
  setChildrenGeometry(leading, trailing, scrollExtent);
}

}  // namespace toolkit
