// ResponsiveTileGrid: equal-width cards in one to three columns by the
// width offered, flowing left to right and wrapping into rows 12 apart.
//
//   ResponsiveTileGrid{.children = cards}
//
// Columns: the whole part of (W + 12) / (360 + 12), clamped to 1…3; the
// tile width is W for one column, else (W − (columns − 1) × 12) / columns.
// Each card gets exactly the tile width and keeps its own height; rows are
// not equalised. No children: an empty box of no size.
#pragma once

#include <vector>

#include "toolkit/core/view.h"

namespace quibs {

// The columns and tile width of the grid for a width.
struct TileGridLayout {
  int columns = 1;
  double tileWidth = 0;
};

struct ResponsiveTileGrid : toolkit::StatelessView {
  static constexpr double kMinTileWidth = 360;
  static constexpr double kSpacing = 12;
  static constexpr int kMaxColumns = 3;

  std::vector<toolkit::ViewRef> children;
  toolkit::Key key;

  [[nodiscard]] static TileGridLayout layoutFor(double width);
  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
