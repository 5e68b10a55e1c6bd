/*
 * Render box that paints its child and then ink feedback on top, clipped to a rectangle, a rounded
 * rectangle or a circle. While attached, it listens to the shared InkController and marks itself
 * for repaint whenever the controller notifies. paint reads hover, highlight and splash values at
 * the current frame time. Hover and highlight fill the whole box, and splashes are drawn as
 * circles above them.
 */
#include "toolkit/input/render_ink.h"

#include <algorithm>

#include "engine/paint/paint.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

RenderInk::RenderInk(std::shared_ptr<InkController> controller, InkColors colors, BorderRadius radius, BoxShape shape)
    : controller_(std::move(controller)), colors_(colors), radius_(radius), shape_(shape) {}

RenderInk::~RenderInk() = default;

void RenderInk::setColors(const InkColors& colors) {
  // Unchanged values skip the repaint.
  if (colors_ == colors) return;
  colors_ = colors;
  markNeedsPaint();
}

void RenderInk::setShape(const BorderRadius& radius, BoxShape shape) {
  if (radius_ == radius && shape_ == shape) return;
  radius_ = radius;
  shape_ = shape;
  markNeedsPaint();
}

void RenderInk::attach(PipelineOwner& owner) {
  SingleChildRenderBox::attach(owner);
  // Subscribed only while attached; the handle is released in detach.
  listener_ = controller_->addListener([this] { markNeedsPaint(); });
}

void RenderInk::detach() {
  // Dropped before the base detach, so a notification cannot mark a detached box for paint.
  listener_.reset();
  SingleChildRenderBox::detach();
}

void RenderInk::paint(PaintingContext& context, Offset offset) {
  paintChildren(context, offset);
  const engine::TimePoint now = FrameScheduler::instance().currentFrameTime();
  const double hover = controller_->hoverAmount(now);
  const double highlight = controller_->highlightAmount(now);
  const auto splashes = controller_->splashes(now);
  // With nothing visible, the save, clip and restore are skipped.
  if (hover <= 0 && highlight <= 0 && splashes.empty()) return;

  engine::Canvas& canvas = context.canvas();
  const Rect box = Rect::fromOffsetSize(offset, size());
  canvas.save();
  if (shape_ == BoxShape::circle) {
    // A circle uses the shorter side: a 100 by 40 box is clipped to a circle of radius 20 at its
    // centre.
    canvas.clipOval(Rect::fromCircle(box.center(), std::min(box.width(), box.height()) / 2));
  } else if (radius_.isZero()) {
    canvas.clipRect(box);
  } else {
    canvas.clipRRect(radius_.toRRect(box));
  }
  auto fill = [&canvas, &box](Color c, double amount) {
    // Scales the colour's own opacity: a colour at 0.4 opacity with amount 0.5 paints at 0.2.
    if (amount > 0) canvas.drawRect(box, engine::Paint::fill(c.withOpacity(c.opacity() * amount)));
  };
  fill(colors_.hover, hover);
  fill(colors_.highlight, highlight);
  for (const auto& s : splashes) {
    const Color c = colors_.splash;
    // Splash centres are in local coordinates, so the paint offset is added.
    canvas.drawCircle(offset + s.center, s.radius, engine::Paint::fill(c.withOpacity(c.opacity() * s.opacity)));
  }
  canvas.restore();
}

}  // namespace toolkit
