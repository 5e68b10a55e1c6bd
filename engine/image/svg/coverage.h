// Engine-private: the SVG renderer's scan converter. It turns polygons in
// device pixels into each pixel's covered share, antialiased: 16 sample
// rows per pixel row, the covered length of each found exactly across.
//
// The engine's own rasterizer (paint/) cannot serve here: it draws on the
// UI thread (Direct2D on Windows, cairo on Linux), while pictures are
// decoded on worker threads; and Direct2D under Wine does not antialias.
#pragma once

#include <functional>
#include <vector>

#include "engine/paint/offset.h"
#include "engine/paint/path.h"

namespace engine::svg {

class Coverage {
 public:
  // Adds a closed polygon (the edge back to its first point is implied).
  void addPolygon(const std::vector<Offset>& points);
  // Adds every contour of `path` mapped by `m`, curves flattened to within
  // `tolerance` device pixels.
  void addPath(const Path& path, const Matrix& m, double tolerance = 0.05);

  [[nodiscard]] bool empty() const { return edges_.empty(); }

  // Calls `row(y, x0, x1, cover)` for each pixel row of a `width` ×
  // `height` area the polygons touch, `cover[x - x0]` being the share of
  // pixel (x, y) inside them by `rule`, in 0–1, for x0 <= x < x1.
  using RowFn = std::function<void(int y, int x0, int x1, const float* cover)>;
  void fill(FillType rule, int width, int height, const RowFn& row) const;

 private:
  struct Edge {
    double x0, y0, x1, y1;  // y0 < y1
    int winding;
  };
  void addEdge(Offset a, Offset b);

  std::vector<Edge> edges_;
};

// Flattens `path` mapped by `m` into polylines within `tolerance` device
// pixels; `closed[i]` tells whether polyline i was closed by the path.
void flatten(const Path& path, const Matrix& m, double tolerance, std::vector<std::vector<Offset>>& lines,
             std::vector<bool>& closed);

}  // namespace engine::svg
