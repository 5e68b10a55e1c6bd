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

// Large blurs can run on a copy shrunk by this power of two (block
// averages) with σ/factor: the result is smooth, so scaling it back up
// bilinearly loses nothing visible, and the work drops by factor².
int blurReduction(double sigmaX, double sigmaY, int width, int height);
// Shrinks `src` (width × height, `channels` bytes per pixel) by `factor`
// into `dst` (ceil(width/factor) × ceil(height/factor), `dstStride` bytes
// a row) and blurs it there with the sigmas divided by `factor`.
void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, TileMode tile, std::uint8_t* dst, int dstStride);
// Enlarges a copy made by shrinkAndBlur back to `width` × `height`
// (bilinear, sample centres aligned).
void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride);

}  // namespace engine
