#include "toolkit/navigation/bottom_sheet.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/navigation/elevation.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

class BottomSheetState final : public ViewState<BottomSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    const Color fill = view().backgroundColor.value_or(Theme::of(context).colorScheme.surface);
    ViewRef content = view().child;
    if (view().clipBehavior != Clip::none) {
      content = ClipRRect{.borderRadius = view().borderRadius, .clipBehavior = view().clipBehavior,
                          .child = std::move(content)};
    }
    ViewRef surface = DecoratedBox{.decoration = BoxDecoration{.color = fill,
                                                               .borderRadius = view().borderRadius,
                                                               .boxShadow = elevationShadows(view().elevation)},
                                   .child = std::move(content)};
    if (view().drag == SheetDrag::disabled || !view().controller) return surface;
    return GestureDetector{.onVerticalDragUpdate = [this](const DragUpdateDetails& d) { dragged(d); },
                           .onVerticalDragEnd = [this](const DragEndDetails& d) { released(d); },
                           .behavior = HitTestBehavior::opaque,
                           .child = std::move(surface)};
  }

 private:
  double height() const {
    RenderBox* box = context().findRenderBox();
    return box && box->hasSize() ? box->size().height : 0;
  }

  void dragged(const DragUpdateDetails& details) {
    const double h = height();
    if (h <= 0 || closing_) return;
    AnimationController& controller = *view().controller;
    controller.setValue(controller.value() - details.primaryDelta.value_or(details.delta.y) / h);
  }

  void released(const DragEndDetails& details) {
    if (closing_) return;
    AnimationController& controller = *view().controller;
    const double velocity = details.primaryVelocity.value_or(details.velocity.pixelsPerSecond.y);
    if (velocity > kSheetCloseVelocity || controller.value() < 0.5) {
      close();
      return;
    }
    controller.forward();
  }

  void close() {
    closing_ = true;
    if (view().onClosing) view().onClosing();
  }

  bool closing_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> BottomSheet::createState() const { return std::make_shared<BottomSheetState>(); }

}  // namespace toolkit
