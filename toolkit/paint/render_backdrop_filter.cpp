#include "toolkit/paint/render_backdrop_filter.h"

#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderBackdropFilter::setFilter(const engine::ImageFilter& filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  markNeedsPaint();
}

void RenderBackdropFilter::paint(PaintingContext& context, Offset offset) {
  if (filter_.isNoop()) {
    paintChildren(context, offset);
    return;
  }
  // Bounded by this box: a pane blurs what is behind it, nothing else.
  engine::Canvas& canvas = context.canvas();
  canvas.saveLayerWithBackdrop(Rect::fromOffsetSize(offset, size()), filter_);
  paintChildren(context, offset);
  canvas.restore();
}

}  // namespace toolkit
