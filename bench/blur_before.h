// The engine's blur before it ran on vectors (see blur_before.cpp).
#pragma once

#include <cstdint>

#include "engine/paint/tile_mode.h"

namespace blur_before {

void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, engine::TileMode tile);
int blurMargin(double sigma);
int blurReduction(double sigmaX, double sigmaY, int width, int height);
void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, engine::TileMode tile, std::uint8_t* dst, int dstStride);
void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride);

}  // namespace blur_before
