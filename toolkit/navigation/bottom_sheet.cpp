/*
 * Draws a bottom sheet's surface with optional clipping, and when a controller is given it lets
 * vertical drags move the sheet by changing the controller's value. Direct drags and overscroll
 * from a vertical list inside both go through moveBy and settle. settle either slides the sheet
 * back open or calls close, which sets closing_ so later drags and scrolls are ignored, then fires
 * onClosing.
 */
#include "toolkit/navigation/bottom_sheet.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/navigation/elevation.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

class BottomSheetState final : public ViewState<BottomSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    const Color fill = view().backgroundColor.value_or(Theme::of(context).colorScheme.surface);
    ViewRef content = view().child;
    if (view().clipBehavior != Clip::none) {
      content = ClipRRect{
          .borderRadius = view().borderRadius, .clipBehavior = view().clipBehavior, .child = std::move(content)};
    }
    ViewRef surface = DecoratedBox{.decoration = BoxDecoration{.color = fill,
                                                               .borderRadius = view().borderRadius,
                                                               .boxShadow = elevationShadows(view().elevation)},
                                   .child = std::move(content)};
    // Without a controller there is nothing to move, so no drag handling is added.
    if (view().drag == SheetDrag::disabled || !view().controller) return surface;
    // primaryDelta and primaryVelocity are preferred, with the raw y values as fallback.
    return GestureDetector{
        .onVerticalDragUpdate = [this](const DragUpdateDetails& d) { moveBy(d.primaryDelta.value_or(d.delta.y)); },
        .onVerticalDragEnd =
            [this](const DragEndDetails& d) { settle(d.primaryVelocity.value_or(d.velocity.pixelsPerSecond.y)); },
        .behavior = HitTestBehavior::opaque,
        .child =
            NotificationListener<ScrollNotification>{
                .onNotification = [this](const ScrollNotification& n) { return scrolled(n); },
                .child = std::move(surface)}};
  }

 private:
  double height() const {
    // Height is read from this view's render box, and it is 0 before the first layout, which makes
    // moveBy do nothing.
    RenderBox* box = context().findRenderBox();
    return box && box->hasSize() ? box->size().height : 0;
  }

  // Moves the sheet down by `dy` pixels (up when negative).
  void moveBy(double dy) {
    const double h = height();
    if (h <= 0 || closing_) return;
    AnimationController& controller = *view().controller;
    // A value of 1 means fully open: dragging down 100 px on a 400 px sheet lowers the value by
    // 0.25.
    controller.setValue(controller.value() - dy / h);
  }

  // Released moving down at `velocity` (px/s): closes or slides back up.
  void settle(double velocity) {
    if (closing_) return;
    AnimationController& controller = *view().controller;
    // A fast downward release closes the sheet from any position; otherwise it closes only when
    // less than half open.
    if (velocity > kSheetCloseVelocity || controller.value() < 0.5) {
      close();
      return;
    }
    // Otherwise the controller animates back to fully open, unless it is already there.
    if (controller.value() < 1) controller.forward();
  }

  // A list in the sheet takes the vertical drags: pulled down past its top,
  // it pulls the sheet down; released, the sheet settles.
  bool scrolled(const ScrollNotification& n) {
    // Only notifications from a directly nested vertical scrollable (depth 0) are handled.
    if (n.depth != 0 || n.metrics.axis != Axis::vertical || closing_) return false;
    if (const auto* over = dynamic_cast<const OverscrollNotification*>(&n)) {
      // Negative overscroll during a user drag means the list is pulled down past its top, so the
      // sheet moves down by that amount.
      if (over->dragDetails && over->overscroll < 0) {
        pulledByContent_ = true;
        moveBy(-over->overscroll);
      }
      // Returning false always lets notifications keep bubbling to other listeners.
      return false;
    }
    if (const auto* end = dynamic_cast<const ScrollEndNotification*>(&n); end && pulledByContent_) {
      pulledByContent_ = false;
      const std::optional<DragEndDetails>& drag = end->dragDetails;
      // Without drag details the velocity is 0, so the sheet's position alone decides whether it
      // closes.
      settle(drag ? drag->primaryVelocity.value_or(drag->velocity.pixelsPerSecond.y) : 0);
    }
    return false;
  }

  void close() {
    closing_ = true;
    if (view().onClosing) view().onClosing();
  }

  bool closing_ = false;
  bool pulledByContent_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> BottomSheet::createState() const { return std::make_shared<BottomSheetState>(); }

}  // namespace toolkit
