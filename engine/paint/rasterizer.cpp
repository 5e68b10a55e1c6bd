// What every OS's rasterizer shares: pixel sizes and one-off renders.
#include "engine/paint/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Rasterizer::devicePixels(double logical, double pixelRatio) {
  double v = std::ceil(logical * pixelRatio - 1e-9);
  return std::max(1, int(std::min(v, 32768.0)));
}

Image Rasterizer::toImage(const Picture& picture, Size logicalSize, double pixelRatio, Color background) {
  Rasterizer r;
  return r.render(picture, logicalSize, pixelRatio, background);
}

}  // namespace engine
