#include "toolkit/paint/render_image.h"

#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderImage::setImage(engine::Image image) {
  if (image_.sharesPixelsWith(image)) return;
  const bool sizeFixed = settings_.width && settings_.height;
  const bool sameSize = image_.width() == image.width() && image_.height() == image.height();
  image_ = std::move(image);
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
  const BoxConstraints c = constraints().tighten(settings_.width, settings_.height);
  if (image_.isEmpty()) {
    setSize(c.smallest());
    return;
  }
  setSize(c.constrainSizeAndAttemptToPreserveAspectRatio({double(image_.width()), double(image_.height())}));
}

void RenderImage::paint(PaintingContext& context, Offset offset) {
  if (image_.isEmpty() || size().isEmpty()) return;
  const Rect box = Rect::fromOffsetSize(offset, size());
  const FitRects rects = fitRects(settings_.fit.value_or(BoxFit::scaleDown), settings_.alignment,
                                  {double(image_.width()), double(image_.height())}, box);
  engine::Paint paint;
  paint.filterQuality = settings_.filterQuality;
  if (settings_.color) paint.colorFilter = engine::ColorFilter::tint(*settings_.color);
  engine::Canvas& canvas = context.canvas();
  const bool spills = rects.destination.left < box.left || rects.destination.top < box.top ||
                      rects.destination.right > box.right || rects.destination.bottom > box.bottom;
  if (spills) {
    canvas.save();
    canvas.clipRect(box);
  }
  canvas.drawImageRect(image_, rects.source, rects.destination, paint);
  if (spills) canvas.restore();
}

}  // namespace toolkit
