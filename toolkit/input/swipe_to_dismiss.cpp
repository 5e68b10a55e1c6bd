/*
 * A view that slides its child away in one direction as the user drags, then either leaves or
 * springs back on release. progress_ runs from 0 (in place) to 1 (moved by the child's whole
 * extent) and drives a fractional translation. Drag updates set progress_ directly, and release
 * animates it to 1 or back to 0. Once leaving starts, drags and releases are ignored. onDismissed
 * fires after the exit animation completes, but only if the state is still mounted.
 */
#include "toolkit/input/swipe_to_dismiss.h"

#include <algorithm>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/paint/fractional_translation.h"

namespace toolkit {
namespace {

bool isVertical(SwipeDirection direction) {
  return direction == SwipeDirection::up || direction == SwipeDirection::down;
}

// +1 when the direction runs along the screen's axis (down, right).
double signOf(SwipeDirection direction) {
  return direction == SwipeDirection::down || direction == SwipeDirection::right ? 1 : -1;
}

class SwipeToDismissState final : public ViewState<SwipeToDismiss> {
 public:
  void initState() override {
    progress_.setDuration(view().exitDuration);
    // Every change of progress_ rebuilds, so the translation follows it.
    listenTo(progress_, [this] { setState(); });
  }

  void didUpdateView(const SwipeToDismiss&) override { progress_.setDuration(view().exitDuration); }

  // Stops any running animation before the state goes away.
  void dispose() override { progress_.stop(); }

  ViewRef build(BuildContext&) override {
    const SwipeDirection direction = view().direction;
    // Example: direction up with progress 0.3 moves the child by -0.3 of its height.
    const double out = signOf(direction) * progress_.value();
    ViewRef moved = FractionalTranslation{.translation = isVertical(direction) ? Offset{0, out} : Offset{out, 0},
                                          .child = view().child};
    // A missing delta counts as no movement, and a missing velocity counts as a release at rest.
    auto update = [this](const DragUpdateDetails& d) { dragBy(d.primaryDelta.value_or(0)); };
    auto end = [this](const DragEndDetails& d) { release(d.primaryVelocity.value_or(0)); };
    // A cancelled drag is treated as a release at rest, so it leaves only if progress is at or
    // past the threshold.
    auto cancel = [this] { release(0); };
    if (isVertical(direction)) {
      return GestureDetector{.onVerticalDragUpdate = update,
                             .onVerticalDragEnd = end,
                             .onVerticalDragCancel = cancel,
                             .child = std::move(moved)};
    }
    return GestureDetector{.onHorizontalDragUpdate = update,
                           .onHorizontalDragEnd = end,
                           .onHorizontalDragCancel = cancel,
                           .child = std::move(moved)};
  }

 private:
  double extent() const {
    RenderBox* box = context().findRenderBox();
    // Before layout there is no size; returning 0 makes dragBy ignore the drag.
    if (!box || !box->hasSize()) return 0;
    return isVertical(view().direction) ? box->size().height : box->size().width;
  }

  // `delta` in pixels along the axis (screen sign).
  void dragBy(double delta) {
    const double length = extent();
    if (leaving_ || length <= 0) return;
    // Example: with direction left, dragging 50 px left on a 200 px wide child adds 0.25; dragging
    // the other way stops at 0.
    progress_.setValue(std::clamp(progress_.value() + signOf(view().direction) * delta / length, 0.0, 1.0));
  }

  // Released moving at `velocity` pixels per second along the axis.
  void release(double velocity) {
    if (leaving_) return;
    const double outwards = signOf(view().direction) * velocity;
    // Example: with flingVelocity 700 and direction left, a release at -800 px/s is 800 outwards,
    // so the view leaves whatever the progress.
    const bool flungOut = outwards >= view().flingVelocity;
    const bool flungBack = outwards <= -view().flingVelocity;
    // Without a fling, progress at or past the threshold leaves; a fling back returns even past
    // the threshold.
    if (flungOut || (!flungBack && progress_.value() >= view().threshold)) {
      leave();
      return;
    }
    // At 0 no animation is started.
    if (progress_.value() > 0) progress_.animateBack(0);
  }

  void leave() {
    // Set first, so drags during the exit animation cannot pull the child back.
    leaving_ = true;
    // The completion may run after the state is destroyed; then lock fails and nothing is called.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    progress_.animateTo(1).done().onComplete([weak](const engine::Future<void>&) {
      auto self = std::static_pointer_cast<SwipeToDismissState>(weak.lock());
      if (!self || !self->mounted()) return;
      if (self->view().onDismissed) self->view().onDismissed();
    });
  }

  AnimationController progress_;
  bool leaving_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> SwipeToDismiss::createState() const { return std::make_shared<SwipeToDismissState>(); }

}  // namespace toolkit
