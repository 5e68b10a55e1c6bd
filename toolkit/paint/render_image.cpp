/*
 * Lays out and paints an engine image with fit, alignment, tint and filter quality. All sizes are
 * logical: pixel dimensions divided by the image's scale. Setters choose between relayout and
 * repaint, based on whether the box's size could change.
 */
#include "toolkit/paint/render_image.h"

#include "toolkit/paint/painting_context.h"

namespace toolkit {

namespace {

// The size the image shows at: a picture rendered at a pixel ratio has that
// many pixels per logical pixel.
Size logicalSizeOf(const engine::Image& image) {
  // A 300×150 image at scale 3 shows at 100×50.
  return {image.width() / image.scale(), image.height() / image.scale()};
}

}  // namespace

void RenderImage::setImage(engine::Image image) {
  // The same pixels at the same scale change nothing.
  if (image_.sharesPixelsWith(image) && image_.scale() == image.scale()) return;
  const bool sizeFixed = settings_.width && settings_.height;
  const bool sameSize = logicalSizeOf(image_) == logicalSizeOf(image);
  image_ = std::move(image);
  // Layout is needed only when the size could change. A fixed width and height, or an unchanged
  // logical size, just repaint.
  if (sizeFixed || sameSize) {
    markNeedsPaint();
  } else {
    markNeedsLayout();
  }
}

void RenderImage::setSettings(const ImageSettings& settings) {
  if (settings_ == settings) return;
  const bool sizeChanged = settings_.width != settings.width || settings_.height != settings.height;
  settings_ = settings;
  if (sizeChanged) {
    markNeedsLayout();
  } else {
    markNeedsPaint();
  }
}

void RenderImage::performLayout() {
  // A set width or height tightens the constraints to it.
  const BoxConstraints c = constraints().tighten(settings_.width, settings_.height);
  if (image_.isEmpty()) {
    // Without an image, the box takes the smallest size allowed.
    setSize(c.smallest());
    return;
  }
  // Otherwise the box fits the image's logical size into the constraints, keeping its aspect ratio
  // where they allow.
  setSize(c.constrainSizeAndAttemptToPreserveAspectRatio(logicalSizeOf(image_)));
}

void RenderImage::paint(PaintingContext& context, Offset offset) {
  if (image_.isEmpty() || size().isEmpty()) return;
  const Rect box = Rect::fromOffsetSize(offset, size());
  // Without a fit setting, BoxFit::scaleDown is used.
  const FitRects rects =
      fitRects(settings_.fit.value_or(BoxFit::scaleDown), settings_.alignment, logicalSizeOf(image_), box);
  // Fit rects are logical, so the source is scaled back into image pixels. Logical (0, 0, 100, 50)
  // at scale 3 becomes (0, 0, 300, 150).
  const double scale = image_.scale();
  const Rect source{rects.source.left * scale, rects.source.top * scale, rects.source.right * scale,
                    rects.source.bottom * scale};
  engine::Paint paint;
  paint.filterQuality = settings_.filterQuality;
  if (settings_.color) paint.colorFilter = engine::ColorFilter::tint(*settings_.color);
  engine::Canvas& canvas = context.canvas();
  // A clip is added only when the destination runs past the box, as a covering fit can make it do.
  const bool spills = rects.destination.left < box.left || rects.destination.top < box.top ||
                      rects.destination.right > box.right || rects.destination.bottom > box.bottom;
  if (spills) {
    canvas.save();
    canvas.clipRect(box);
  }
  canvas.drawImageRect(image_, source, rects.destination, paint);
  if (spills) canvas.restore();
}

}  // namespace toolkit
