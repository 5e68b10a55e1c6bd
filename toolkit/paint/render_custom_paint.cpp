/*
 * Drives up to two custom painters around a child: one paints before the child and one after.
 * While attached, the box listens to each painter's repaint notifier and repaints when it fires.
 * Replacing a painter moves the listener over. Without a child, the box takes its preferred size
 * within the constraints.
 */
#include "toolkit/paint/render_custom_paint.h"

#include <typeinfo>

#include "toolkit/paint/painting_context.h"

namespace toolkit {

RenderCustomPaint::RenderCustomPaint(std::shared_ptr<const CustomPainter> painter,
                                     std::shared_ptr<const CustomPainter> foreground, Size preferredSize)
    : painter_(std::move(painter)), foreground_(std::move(foreground)), preferredSize_(preferredSize) {}

RenderCustomPaint::~RenderCustomPaint() = default;

// Replaces one painter slot; the same pointer again does nothing.
void RenderCustomPaint::replace(std::shared_ptr<const CustomPainter>& slot, std::shared_ptr<const CustomPainter> next) {
  if (slot == next) return;
  // Through references: clang warns that typeid(*pointer) evaluates its operand.
  auto sameType = [](const CustomPainter& a, const CustomPainter& b) { return typeid(a) == typeid(b); };
  // Repaints when either side is null, when the types differ, or when the new painter's
  // shouldRepaint against the old one says so. Two same-typed painters whose shouldRepaint is
  // false swap without a repaint, though their listeners still move.
  const bool repaint = !slot || !next || !sameType(*slot, *next) || next->shouldRepaint(*slot);
  // Unlisten runs before the slot changes, because it looks up the old painter's notifier.
  if (attached()) unlisten(slot);
  slot = std::move(next);
  if (attached()) listen(slot);
  // Listeners are swapped even when no repaint follows, so the new painter's notifier can still
  // trigger one.
  if (repaint) markNeedsPaint();
}

void RenderCustomPaint::setPainter(std::shared_ptr<const CustomPainter> painter) {
  replace(painter_, std::move(painter));
}

void RenderCustomPaint::setForegroundPainter(std::shared_ptr<const CustomPainter> painter) {
  replace(foreground_, std::move(painter));
}

void RenderCustomPaint::setPreferredSize(Size size) {
  if (preferredSize_ == size) return;
  preferredSize_ = size;
  // The preferred size only matters for layout without a child, but it always triggers a relayout.
  markNeedsLayout();
}

void RenderCustomPaint::listen(const std::shared_ptr<const CustomPainter>& painter) {
  if (!painter || !painter->repaint()) return;
  engine::ChangeNotifier* notifier = painter->repaint();
  // Each call adds one entry paired with its notifier. If both painters share a notifier there are
  // two entries, and each unlisten removes one.
  subscriptions_.push_back({notifier, notifier->addListener([this] { markNeedsPaint(); })});
}

void RenderCustomPaint::unlisten(const std::shared_ptr<const CustomPainter>& painter) {
  if (!painter || !painter->repaint()) return;
  for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it) {
    // Only the first entry with a matching notifier is removed.
    if (it->notifier != painter->repaint()) continue;
    subscriptions_.erase(it);
    return;
  }
}

void RenderCustomPaint::attach(PipelineOwner& owner) {
  SingleChildRenderBox::attach(owner);
  listen(painter_);
  listen(foreground_);
}

// Listeners are dropped before the base detach, the reverse of `attach`.
void RenderCustomPaint::detach() {
  unlisten(painter_);
  unlisten(foreground_);
  SingleChildRenderBox::detach();
}

void RenderCustomPaint::performLayout() {
  if (child()) {
    SingleChildRenderBox::performLayout();
    return;
  }
  // Without a child, the preferred size is fitted to the constraints. A preferred 100×50 under a
  // maximum width of 80 gives 80 wide.
  setSize(constraints().constrain(preferredSize_));
}

// The box counts as hit when either painter reports a hit at the local position.
bool RenderCustomPaint::hitTestSelf(Offset position) {
  return (painter_ && painter_->hitTest(position)) || (foreground_ && foreground_->hitTest(position));
}

// Each painter gets a canvas translated to the box's offset, so it draws from its own origin at
// the box's size. Save and restore undo that translation.
void RenderCustomPaint::paint(PaintingContext& context, Offset offset) {
  engine::Canvas& canvas = context.canvas();
  auto run = [&](const std::shared_ptr<const CustomPainter>& painter) {
    if (!painter) return;
    canvas.save();
    canvas.translate(offset.x, offset.y);
    painter->paint(canvas, size());
    canvas.restore();
  };
  run(painter_);
  paintChildren(context, offset);
  run(foreground_);
}

}  // namespace toolkit
