// toolkit::GridDelegate: how a grid cuts its cross axis into columns and
// how long its tiles are along the scroll axis.
//
//   GridDelegate{.crossAxisCount = 3, .mainAxisSpacing = 12, .crossAxisSpacing = 12}
//   GridDelegate{.maxCrossAxisExtent = 360, .mainAxisExtent = 96}
#pragma once

#include <optional>

namespace toolkit {

// The tile geometry for one cross-axis extent.
struct GridGeometry {
  int crossAxisCount = 1;
  double mainAxisStride = 0;   // tile length + main spacing
  double crossAxisStride = 0;  // tile width + cross spacing
  double tileMainExtent = 0;
  double tileCrossExtent = 0;
};

struct GridDelegate {
  // A fixed number of columns; otherwise as many as fit with tiles no wider
  // than maxCrossAxisExtent (at least one).
  std::optional<int> crossAxisCount;
  std::optional<double> maxCrossAxisExtent;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
  // Tile width / tile length, unless mainAxisExtent gives the length.
  double childAspectRatio = 1;
  std::optional<double> mainAxisExtent;

  GridGeometry geometryFor(double crossAxisExtent) const;
  friend bool operator==(const GridDelegate&, const GridDelegate&) = default;
};

}  // namespace toolkit
