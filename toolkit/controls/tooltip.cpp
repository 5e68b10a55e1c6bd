/*
 * Shows a message bubble in the root overlay once the pointer has rested over the child for
 * waitDuration. The MouseRegion starts a timer on enter. The timer holds only a weak reference and
 * shows the bubble if the state is still mounted. show places an overlay entry under the child's
 * rect, or above it when the bubble would run past the window bottom. Pointer exit, pointer down
 * and dispose all call hide, which cancels the timer and removes the entry. The message is exposed
 * as the child's semantics tooltip, while the bubble itself is excluded from semantics.
 */
#include "toolkit/controls/tooltip.h"

#include "engine/async/timer.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

constexpr double kGap = 4;
constexpr double kBubbleHeight = 32;  // room wanted below before going above
// The bubble is laid out in a box this wide centered on the child, so its left edge is the child's
// centre minus 200.
constexpr double kMaxWidth = 400;

class TooltipState final : public ViewState<Tooltip> {
 protected:
  // Removes any open bubble and pending timer so nothing outlives the state.
  void dispose() override { hide(); }

  ViewRef build(BuildContext&) override {
    return MouseRegion{
        .onEnter = [this](const PointerEvent&) { wait(); },
        .onExit = [this](const PointerEvent&) { hide(); },
        .child = Listener{.onPointerDown = [this](const PointerEvent&) { hide(); },
                          .child = Semantics{.properties = {.tooltip = view().message}, .child = view().child}}};
  }

 private:
  void wait() {
    timer_.cancel();
    // A weak reference keeps the pending timer from holding the state alive after it is disposed.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    timer_ = engine::Timer::start(view().waitDuration, [weak] {
      if (auto self = std::static_pointer_cast<TooltipState>(weak.lock()); self && self->mounted()) self->show();
    });
  }

  void show() {
    // Already showing, or nothing to say: no second entry is inserted.
    if (entry_ || view().message.empty()) return;
    OverlayState* overlay = Overlay::maybeOf(context(), OverlayScope::root);
    RenderBox* box = context().findRenderBox();
    // The child needs a laid-out box before its position can be read.
    if (!overlay || !box || !box->hasSize()) return;
    const Rect at = box->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box->size()));
    const double windowHeight = MediaQuery::sizeOf(context()).height;
    // Goes above when the bubble would pass the window bottom: window 800 and child bottom 770
    // give 770 + 4 + 32 = 806 > 800.
    const bool above = at.bottom + kGap + kBubbleHeight > windowHeight;
    const std::string message = view().message;
    const TooltipThemeData& look = Theme::of(context()).tooltip;
    const Color fill = look.backgroundColor.value_or(Color(0xE6616161));
    const Color ink = look.textColor.value_or(Color(0xFFFFFFFF));
    // Everything is captured by value, so the overlay builder never reaches back into this state.
    entry_ = OverlayEntry::make([at, above, windowHeight, message, fill, ink](BuildContext&) -> ViewRef {
      ViewRef bubble = ExcludeSemantics{
          .child = IgnorePointer{
              .child = DecoratedBox{
                  .decoration = BoxDecoration{.color = fill, .borderRadius = BorderRadius::circular(4)},
                  .child = Padding{.padding = EdgeInsets::symmetric(8, 4),
                                   .child = Text{.text = message, .style = {.color = ink, .fontSize = 12}}}}}};
      const double centre = at.center().x;
      ViewRef placed = Align{
          .alignment = above ? Alignment::bottomCenter() : Alignment::topCenter(), .heightFactor = 1, .child = bubble};
      if (above) {
        // Measured from the window bottom: window 800 and child top 700 give bottom 104, placing
        // the bubble 4 above the child.
        return Positioned{.left = centre - kMaxWidth / 2,
                          .bottom = windowHeight - at.top + kGap,
                          .width = kMaxWidth,
                          .child = placed};
      }
      return Positioned{.left = centre - kMaxWidth / 2, .top = at.bottom + kGap, .width = kMaxWidth, .child = placed};
    });
    overlay->insert(entry_);
  }

  void hide() {
    timer_.cancel();
    if (!entry_) return;
    entry_->remove();
    entry_.reset();
  }

  engine::Timer timer_;
  // Non-null exactly while a bubble is in the overlay.
  std::shared_ptr<OverlayEntry> entry_;
};

}  // namespace

std::shared_ptr<ViewStateBase> Tooltip::createState() const { return std::make_shared<TooltipState>(); }

}  // namespace toolkit
