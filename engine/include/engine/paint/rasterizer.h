// engine::Rasterizer: turns a Picture into pixels (cairo on Linux).
//
// The result is an Image of ceil(logical size × pixel ratio) device pixels,
// premultiplied ARGB32. A Rasterizer object keeps its frame buffer between
// calls and reuses it when the previous frame's Image is no longer held, so a
// window can rasterize frame after frame without reallocating.
//
// A window's frames go through renderFrame(): it keeps the last frame's
// pixels and the pixels of layers (engine::Layer) that can be drawn alone,
// redraws only the part of the frame that changed (the damage) and lays
// unchanged layers over from their kept pixels. A frame in which nothing
// changed costs a walk over the layers. The result matches a full redraw
// (render()): exactly where nothing is laid over from kept pixels, within
// rounding (a few levels of 255) where a layer is, since drawing a layer
// alone and laying it over blends in another order.
//
// Rasterize on the thread that records the pictures (they refer to
// paragraphs, which are not thread-safe).
#pragma once

#include <memory>
#include <vector>

#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/color.h"
#include "engine/paint/picture.h"
#include "engine/paint/pixel_rect.h"
#include "engine/paint/size.h"

namespace engine {

// What renderFrame() did (for tests and statistics).
struct RasterStats {
  // Layers whose own drawing ran (into the frame or into kept pixels).
  int layersDrawn = 0;
  // Layers laid over from kept pixels.
  int layersReused = 0;
  // Device pixels redrawn.
  long long damagedPixels = 0;
  // Backdrop blurs taken from the last frames' (their input unchanged).
  int backdropsReused = 0;
  // Kept pictures (Canvas::drawPictureKept) laid over from kept pixels.
  int picturesReused = 0;
  // Groups (a glass pane's tint and edge) laid over from kept pixels.
  int groupsReused = 0;
  // Drawn whole over the kept pixels of what it draws before its first
  // change (a barrier darkening the window over a still page).
  bool prefixReused = false;
  bool fullRedraw = false;
};

struct RasterFrame {
  Image image;
  // The device pixels that differ from the previous renderFrame()'s image
  // (at most a handful of rectangles; the whole frame after a change of
  // size, pixel ratio or background). Empty: the same picture.
  std::vector<PixelRect> damage;
  RasterStats stats;
};

enum class Redraw {
  // Only what changed (kept pixels reused).
  changed,
  // The whole frame every time, nothing kept (comparisons, benchmarks).
  everything,
};

class ENGINE_API Rasterizer {
 public:
  Rasterizer();
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Clears to `background`, then draws `picture` scaled by `pixelRatio`.
  [[nodiscard]] Image render(const Picture& picture, Size logicalSize, double pixelRatio,
                             Color background = Color::transparent());

  // The next frame of a window: see above. The previous frame's Image may
  // still be held (its pixels are then copied before they change, so it
  // keeps them); letting it go first saves the copy.
  [[nodiscard]] RasterFrame renderFrame(const Picture& frame, Size logicalSize, double pixelRatio,
                                        Color background = Color::transparent());
  void setRedraw(Redraw redraw);
  Redraw redraw() const;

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
