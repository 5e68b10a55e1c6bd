/*
 * Lays out cards as rows of equal-width tiles, using the width the parent offers through
 * LayoutBuilder. layoutFor is a pure function of that width, and build calls it every time
 * constraints arrive, then slices the children into rows of that many columns.
 */
#include "stations/tile_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/layout/flex.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/sized_box.h"

namespace quibs {

using namespace toolkit;

TileGridLayout ResponsiveTileGrid::layoutFor(double width) {
  // Counts how many minimum-width tiles fit with spacing between them. For example, width 744
  // gives (744 + 12) / 372 ≈ 2.03, so 2 columns of (744 − 12) / 2 = 366; width 300 gives about
  // 0.84, which floors to 0 and is clamped up to 1.
  const double fits = std::floor((width + kSpacing) / (kMinTileWidth + kSpacing));
  const int columns = static_cast<int>(std::clamp(fits, 1.0, static_cast<double>(kMaxColumns)));
  // A single column takes the full width, even when that is narrower than kMinTileWidth.
  const double tileWidth = columns == 1 ? width : (width - (columns - 1) * kSpacing) / columns;
  return {.columns = columns, .tileWidth = tileWidth};
}

ViewRef ResponsiveTileGrid::build(BuildContext&) const {
  if (children.empty()) return SizedBox{.width = 0, .height = 0};
  // The children are copied into the builder so that it can rebuild them on every new constraint.
  return LayoutBuilder{.builder = [tiles = children](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
    const TileGridLayout layout = layoutFor(constraints.maxWidth);
    // Rows of their own rather than a wrap: tiles that add up to the
    // width exactly must not wrap on a rounding error.
    std::vector<ViewRef> rows;
    for (std::size_t first = 0; first < tiles.size(); first += layout.columns) {
      std::vector<ViewRef> row;
      const std::size_t end = std::min(tiles.size(), first + layout.columns);
      for (std::size_t i = first; i < end; ++i) {
        if (i > first) row.push_back(SizedBox{.width = kSpacing});
        row.push_back(SizedBox{.width = layout.tileWidth, .child = tiles[i]});
      }
      // Spacing goes only between rows, never before the first one.
      if (!rows.empty()) rows.push_back(SizedBox{.height = kSpacing});
      // mainAxisSize min keeps a short last row at tile width and aligned to the start, instead of
      // spreading its tiles out.
      rows.push_back(Row{.mainAxisSize = MainAxisSize::min,
                         .crossAxisAlignment = CrossAxisAlignment::start,
                         .children = std::move(row)});
    }
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::start,
                  .children = std::move(rows)};
  }};
}

}  // namespace quibs
