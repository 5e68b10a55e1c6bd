// engine::ImageFilter: a filter over the pixels of a layer, an image or the
// backdrop. Only Gaussian blur is needed.
#pragma once

#include "engine/paint/tile_mode.h"

namespace engine {

struct ImageFilter {
  // Standard deviations in logical pixels; the rasterizer scales them by the
  // transform and the pixel ratio. 0 means no blur along that axis.
  double sigmaX = 0;
  double sigmaY = 0;
  // clamp: edge pixels repeat outward (no dark fringe at the edges of a
  // blurred picture); decal: transparent outside (soft edges).
  TileMode tileMode = TileMode::decal;

  static constexpr ImageFilter blur(double sigmaX, double sigmaY, TileMode tile = TileMode::decal) {
    return {sigmaX, sigmaY, tile};
  }
  constexpr bool isNoop() const { return sigmaX <= 0 && sigmaY <= 0; }

  friend constexpr bool operator==(const ImageFilter&, const ImageFilter&) = default;
};

// The sigma of a shadow's blur radius (as box shadows are specified):
// radius · 1/√3 + 0.5, zero for no blur.
constexpr double blurRadiusToSigma(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0.0; }

}  // namespace engine
