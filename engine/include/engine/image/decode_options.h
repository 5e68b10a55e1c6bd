// engine::DecodeOptions: the size and tint an image is decoded to.
#pragma once

#include <optional>

#include "engine/paint/color.h"

namespace engine {

struct DecodeOptions {
  // Raster images (PNG, JPEG): the wanted width in pixels; the height keeps
  // the picture's proportions. A picture narrower than this keeps its own
  // size (never scaled up). 0 = natural size. When only targetHeight is set,
  // it decides the width the same way.
  int targetWidth = 0;
  int targetHeight = 0;
  // SVG: rendered to targetWidth × targetHeight pixels (0 = from the
  // document's own size, keeping its proportions), filling the box while
  // keeping proportions (centred).
  // Any format: every pixel takes this colour, keeping its coverage.
  std::optional<Color> tint;
  // SVG: the display's pixel ratio. The sizes above (or the document's own)
  // are then logical pixels: the picture is rendered at pixelRatio × them and
  // the image carries scale() = pixelRatio, so it shows at the logical size,
  // sharp. Rasters ignore it. Not positive and finite: 1.
  double pixelRatio = 1;

  friend bool operator==(const DecodeOptions&, const DecodeOptions&) = default;
};

}  // namespace engine
