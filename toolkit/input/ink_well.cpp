/*
 * A tappable area that shows hover, press and splash feedback. The state owns an InkController and
 * shares it with the RenderInk box that InkLayer creates. Tap-down, tap and tap-cancel from
 * GestureDetector drive the controller, as do enter and exit from MouseRegion. The controller's
 * listener then repaints the box. Colours the view leaves unset come from the theme. A disabled
 * well returns only the ink layer, with no gesture, mouse or semantics wrapper.
 */
#include "toolkit/input/ink_well.h"

#include "toolkit/core/render_view.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/input/render_ink.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// The box that paints the feedback.
struct InkLayer : RenderView {
  // Shared with InkWellState, so changes made there reach the box that paints them.
  std::shared_ptr<InkController> controller;
  InkColors colors;
  BorderRadius borderRadius;
  BoxShape shape = BoxShape::rectangle;
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderInk>(controller, colors, borderRadius, shape);
  }
  // The controller stays fixed for the life of the state, so a rebuild pushes only colours and
  // shape.
  void updateRenderBox(BuildContext&, RenderInk& box) const {
    box.setColors(colors);
    box.setShape(borderRadius, shape);
  }
};

class InkWellState final : public ViewState<InkWell> {
 public:
  ViewRef build(BuildContext& context) override {
    const InkWell& v = view();
    const ThemeData& theme = Theme::of(context);
    const InkColors colors{v.splashColor.value_or(theme.splashColor), v.highlightColor.value_or(theme.highlightColor),
                           v.hoverColor.value_or(theme.hoverColor)};
    ViewRef ink = InkLayer{.controller = controller_,
                           .colors = colors,
                           .borderRadius = v.borderRadius,
                           .shape = v.shape,
                           .child = v.child};
    if (!v.enabled()) {
      // Disabled: no feedback; a hover tint still showing fades out.
      if (hovered_) {
        // Set directly instead of through setHovered, so onHover is not called on this path.
        hovered_ = false;
        controller_->setHovered(false);
      }
      return ink;
    }
    // A button to assistive technology: what it shows makes its name; a
    // control inside it (a like on a card) stays a node of its own.
    std::function<void()> press;
    // Stays empty when there is no onTap, so the semantics action gets an empty onPress.
    if (v.onTap) press = [this] { tap(); };
    // These handlers run even when the view's callbacks are unset, so an enabled well always shows
    // feedback.
    ViewRef gestures = GestureDetector{.onTapDown = [this](const TapDetails& d) { tapDown(d); },
                                       .onTap = [this] { tap(); },
                                       .onTapCancel = [this] { tapCancel(); },
                                       .behavior = HitTestBehavior::opaque,
                                       .child = ink};
    return Semantics{.properties = {.role = SemanticsRole::button, .actions = {.onPress = std::move(press)}},
                     .mergeDescendants = true,
                     .child = MouseRegion{.onEnter = [this](const PointerEvent&) { setHovered(true); },
                                          .onExit = [this](const PointerEvent&) { setHovered(false); },
                                          .child = gestures}};
  }

  // Releases any held splashes so they start fading instead of waiting for a tap that will not
  // come.
  void dispose() override { controller_->releaseSplashes(); }

 private:
  void tapDown(const TapDetails& details) {
    // The splash is sized from the box's current size; with no render box yet, only the highlight
    // shows.
    if (RenderBox* box = context().findRenderBox()) controller_->addSplash(details.localPosition, box->size());
    controller_->setPressed(true);
    // Copied before the call, like the other callbacks here, so a rebuild inside it cannot free
    // the function while it runs.
    if (auto callback = view().onTapDown) callback(details);
  }
  void tap() {
    controller_->releaseSplashes();
    controller_->setPressed(false);
    if (auto callback = view().onTap) callback();
  }
  void tapCancel() {
    controller_->releaseSplashes();
    controller_->setPressed(false);
    if (auto callback = view().onTapCancel) callback();
  }
  void setHovered(bool hovered) {
    // Repeated enters or exits are ignored, so onHover reports only changes.
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    controller_->setHovered(hovered);
    if (auto callback = view().onHover) callback(hovered);
  }

  // Created with the state and held by shared pointer, so the render box can keep using it while
  // it paints.
  std::shared_ptr<InkController> controller_ = std::make_shared<InkController>();
  bool hovered_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> InkWell::createState() const { return std::make_shared<InkWellState>(); }

}  // namespace toolkit
