/*
 * A GestureDetector's state keeps one recogniser for each gesture family whose callbacks the view
 * sets: tap, vertical drag, horizontal drag and pan. It refreshes their callbacks on every build.
 * It wraps the child in a Listener whose pointer-down goes to every recogniser, and the
 * recognisers then compete for it in the gesture arena.
 */
#include "toolkit/input/gesture_detector.h"

#include "toolkit/core/view_state.h"
#include "toolkit/input/listener.h"

namespace toolkit {

namespace {

class GestureDetectorState final : public ViewState<GestureDetector> {
 public:
  ViewRef build(BuildContext&) override {
    syncRecognizers();
    const GestureDetector& v = view();
    // With no child, the detector is opaque, so its own area still takes hits.
    const HitTestBehavior behavior =
        v.behavior.value_or(v.child ? HitTestBehavior::deferToChild : HitTestBehavior::opaque);
    return Listener{
        .onPointerDown = [this](const PointerEvent& e) { addPointer(e); }, .behavior = behavior, .child = v.child};
  }

 private:
  void addPointer(const PointerEvent& down) {
    // Every live recogniser sees the down, so all of them can compete for the same pointer.
    if (tap_) tap_->addPointer(down);
    if (vertical_) vertical_->addPointer(down);
    if (horizontal_) horizontal_->addPointer(down);
    if (pan_) pan_->addPointer(down);
  }

  // Makes the recognisers the current callbacks need, with those callbacks.
  void syncRecognizers() {
    const GestureDetector& v = view();
    // A recogniser is kept across builds while any of its callbacks remain, so a gesture in
    // progress survives a rebuild. It is destroyed once none are set.
    if (v.onTapDown || v.onTapUp || v.onTap || v.onTapCancel) {
      if (!tap_) tap_ = std::make_unique<TapGestureRecognizer>();
      tap_->onTapDown = v.onTapDown;
      tap_->onTapUp = v.onTapUp;
      tap_->onTap = v.onTap;
      tap_->onTapCancel = v.onTapCancel;
    } else {
      tap_.reset();
    }
    syncDrag(vertical_, DragAxis::vertical, v.onVerticalDragStart, v.onVerticalDragUpdate, v.onVerticalDragEnd,
             v.onVerticalDragCancel);
    syncDrag(horizontal_, DragAxis::horizontal, v.onHorizontalDragStart, v.onHorizontalDragUpdate,
             v.onHorizontalDragEnd, v.onHorizontalDragCancel);
    syncDrag(pan_, DragAxis::free, v.onPanStart, v.onPanUpdate, v.onPanEnd, v.onPanCancel);
  }

  static void syncDrag(std::unique_ptr<DragGestureRecognizer>& recognizer, DragAxis axis,
                       const std::function<void(const DragStartDetails&)>& start,
                       const std::function<void(const DragUpdateDetails&)>& update,
                       const std::function<void(const DragEndDetails&)>& end, const std::function<void()>& cancel) {
    if (!start && !update && !end && !cancel) {
      recognizer.reset();
      return;
    }
    // The axis is fixed at creation, and each slot is always synced with the same axis.
    if (!recognizer) recognizer = std::make_unique<DragGestureRecognizer>(axis);
    recognizer->onStart = start;
    recognizer->onUpdate = update;
    recognizer->onEnd = end;
    recognizer->onCancel = cancel;
  }

  void dispose() override {
    tap_.reset();
    vertical_.reset();
    horizontal_.reset();
    pan_.reset();
  }

  std::unique_ptr<TapGestureRecognizer> tap_;
  std::unique_ptr<DragGestureRecognizer> vertical_;
  std::unique_ptr<DragGestureRecognizer> horizontal_;
  std::unique_ptr<DragGestureRecognizer> pan_;
};

}  // namespace

std::shared_ptr<ViewStateBase> GestureDetector::createState() const { return std::make_shared<GestureDetectorState>(); }

}  // namespace toolkit
