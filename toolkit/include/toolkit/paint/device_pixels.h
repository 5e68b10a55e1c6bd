// toolkit::onDevicePixels: a logical length or offset at the nearest whole
// device pixel, so that what moves by it from frame to frame moves by whole
// pixels (the rasterizer then moves the last frame's pixels).
#pragma once

#include <cmath>

#include "toolkit/layout/geometry.h"

namespace toolkit {

// `logical` at the nearest whole device pixel at `pixelRatio` (0: as it is).
inline double onDevicePixels(double logical, double pixelRatio) {
  return pixelRatio > 0 ? std::round(logical * pixelRatio) / pixelRatio : logical;
}

inline Offset onDevicePixels(Offset logical, double pixelRatio) {
  return {onDevicePixels(logical.x, pixelRatio), onDevicePixels(logical.y, pixelRatio)};
}

}  // namespace toolkit
