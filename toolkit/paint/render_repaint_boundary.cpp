/*
 * A repaint boundary that counts its own paints and can capture its subtree. The subtree is
 * recorded into a picture reused while clean, and can be turned into an image or PNG bytes at a
 * chosen pixel ratio.
 */
#include "toolkit/paint/render_repaint_boundary.h"

#include <cassert>

#include "engine/paint/png_encoder.h"
#include "engine/paint/rasterizer.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderRepaintBoundary::paint(PaintingContext& context, Offset offset) {
  // The count also grows when a picture is recorded for capture, not only during frames.
  ++paintCount_;
  paintChildren(context, offset);
}

engine::Picture RenderRepaintBoundary::currentPicture() {
  assert(hasSize() && "capture of a box that was never laid out");
  // Records again only when marked for paint or when nothing is cached yet; otherwise the cached
  // picture is reused.
  if (needsPaint() || cachedPicture().isEmpty()) setCachedPicture(PaintingContext::record(*this));
  return cachedPicture();
}

engine::Image RenderRepaintBoundary::toImage(double pixelRatio) {
  // The picture is rasterized at the box's logical size times `pixelRatio`.
  return engine::Rasterizer::toImage(currentPicture(), size(), pixelRatio);
}

std::vector<std::uint8_t> RenderRepaintBoundary::toPng(double pixelRatio) {
  return engine::capturePng(currentPicture(), size(), pixelRatio);
}

}  // namespace toolkit
