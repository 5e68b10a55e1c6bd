// Engine-private: a fast Gaussian blur on pixel buffers.
//
// Three successive box blurs per axis approximate a Gaussian closely; each
// pass costs the same whatever the radius (a sliding sum), and passes run
// over whole rows so memory is read in order.
#pragma once

#include <cstdint>

#include "engine/paint/tile_mode.h"

namespace engine {

// Blurs `channels`-byte pixels (4 = premultiplied ARGB32, 1 = A8) in place.
// `stride` is in bytes; sigmas in pixels (below 0.3 an axis is left alone).
// clamp repeats the edge pixels outward; decal treats outside as transparent.
void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, TileMode tile);

// How far (in pixels) a blur of `sigma` spreads: 3σ rounded up.
int blurMargin(double sigma);

}  // namespace engine
