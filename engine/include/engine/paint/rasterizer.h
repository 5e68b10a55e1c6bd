// engine::Rasterizer: turns a Picture into pixels (cairo on Linux).
//
// The result is an Image of ceil(logical size × pixel ratio) device pixels,
// premultiplied ARGB32. A Rasterizer object keeps its frame buffer between
// calls and reuses it when the previous frame's Image is no longer held, so a
// window can rasterize frame after frame without reallocating.
//
// Rasterize on the thread that records the pictures (they refer to
// paragraphs, which are not thread-safe).
#pragma once

#include <memory>

#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/color.h"
#include "engine/paint/picture.h"
#include "engine/paint/size.h"

namespace engine {

class ENGINE_API Rasterizer {
 public:
  Rasterizer();
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Clears to `background`, then draws `picture` scaled by `pixelRatio`.
  [[nodiscard]] Image render(const Picture& picture, Size logicalSize, double pixelRatio,
                             Color background = Color::transparent());

  // One-off rendering into a new image (repaint-boundary captures).
  [[nodiscard]] static Image toImage(const Picture& picture, Size logicalSize, double pixelRatio,
                                     Color background = Color::transparent());

  // The pixel size used for `logicalSize` at `pixelRatio`: each side rounded
  // up to whole pixels, at least 1.
  static int devicePixels(double logical, double pixelRatio);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
