#include "glass_interactive.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/semantics/semantics.h"

namespace toolkit {

namespace {

double seconds(engine::Duration d) { return std::chrono::duration<double>(d).count(); }

// The rest of a press (from `from` up to 1), then the release back to 0,
// easing out: a tap shorter than the press still shows all of it.
class PressAndRelease final : public Simulation {
 public:
  PressAndRelease(double from, double pressSeconds, double releaseSeconds)
      : from_(std::clamp(from, 0.0, 1.0)),
        rise_(std::max(0.0, pressSeconds) * (1 - from_)),
        fall_(std::max(1e-3, releaseSeconds)) {}

  double x(double t) const override {
    if (t < rise_) return from_ + (1 - from_) * t / rise_;
    const double u = std::min(1.0, (t - rise_) / fall_);
    return (1 - u) * (1 - u);
  }
  double dx(double t) const override {
    if (t < rise_) return (1 - from_) / rise_;
    const double u = std::min(1.0, (t - rise_) / fall_);
    return -2 * (1 - u) / fall_;
  }
  bool isDone(double t) const override { return t >= rise_ + fall_; }
  std::optional<double> restingPosition() const override { return 0.0; }

 private:
  double from_;
  double rise_;
  double fall_;
};

class GlassInteractiveState final : public ViewState<GlassInteractive> {
 public:
  ViewRef build(BuildContext& context) override {
    const GlassInteractive& v = view();
    const bool enabled = static_cast<bool>(v.onActivate);
    interaction_ = GlassTheme::interactionOf(context);
    const bool taps = enabled && v.tapActivates == TapActivates::yes;

    SemanticsProperties semantics = v.semantics;
    if (!semantics.role) semantics.role = SemanticsRole::button;
    semantics.enabled = enabled;
    if (taps) semantics.actions.onPress = [this] { tapped(); };

    // The structure stays the same whatever the state, so hover and the
    // pressing pointer survive a change of focus or of enabled. The node is
    // inside the focus piece, which fills in its focus.
    return FocusableControl{
        .onActivate = enabled ? std::function<void()>([this] { tapped(); }) : nullptr,
        .onKey = v.onKey,
        .focusNode = v.focusNode,
        .autofocus = v.autofocus,
        .debugLabel = "glass control",
        .builder = [this, enabled, taps, semantics = std::move(semantics), merge = v.mergeSemantics](
                       BuildContext& at, bool ring) -> ViewRef {
          const GlassFeedback feedback{.enabled = enabled,
                                       .hovered = enabled && hovered_,
                                       .press = press_.value(),
                                       .focusRing = ring,
                                       .interaction = interaction_};
          ViewRef content = view().builder ? view().builder(at, feedback) : ViewRef();
          return Semantics{
              .properties = semantics,
              .mergeDescendants = merge,
              // Hover and taps only where the control itself is hit (a round
              // button's circle, not the corners of its box).
              .child = MouseRegion{
                  .onEnter = [this](const PointerEvent&) { setHovered(true); },
                  .onExit = [this](const PointerEvent&) { setHovered(false); },
                  .behavior = HitTestBehavior::deferToChild,
                  .child = GestureDetector{.onTapDown = taps ? std::function<void(const TapDetails&)>(
                                                                   [this](const TapDetails&) { pressIn(); })
                                                             : nullptr,
                                           .onTap = taps ? std::function<void()>([this] { tapped(); }) : nullptr,
                                           .onTapCancel =
                                               taps ? std::function<void()>([this] { pressCancelled(); }) : nullptr,
                                           .behavior = HitTestBehavior::deferToChild,
                                           .child = content}}};
        }};
  }

 protected:
  // ViewState:
  void initState() override {
    listenTo(press_, [this] { setState(); });
  }
  void didUpdateView(const GlassInteractive&) override {
    if (!view().onActivate && press_.value() > 0) press_.setValue(0);
  }

 private:
  void setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    setState([&] { hovered_ = hovered; });
  }

  void pressIn() {
    const double rest = 1 - press_.value();
    if (rest <= 0) return;
    (void)press_.animateTo(1, std::chrono::duration_cast<engine::Duration>(interaction_.pressDuration * rest));
  }

  void pressOut() {
    (void)press_.animateWith(std::make_unique<PressAndRelease>(press_.value(), seconds(interaction_.pressDuration),
                                                               seconds(interaction_.releaseDuration)));
  }

  // A press that turned into something else (a drag, a pointer that left)
  // just goes back out from where it got to.
  void pressCancelled() {
    // Also stops a press still on its way in.
    const double at = press_.value();
    (void)press_.animateBack(0, std::chrono::duration_cast<engine::Duration>(interaction_.releaseDuration * at),
                             Curves::easeOut);
  }

  // A tap, or Enter or Space on the focused control: a whole, brief press.
  void tapped() {
    pressOut();
    activate();
  }

  void activate() {
    // A copy: the call may replace the view that holds it.
    auto action = view().onActivate;
    if (action) action();
  }

  AnimationController press_;
  GlassInteraction interaction_;
  bool hovered_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> GlassInteractive::createState() const {
  return std::make_shared<GlassInteractiveState>();
}

}  // namespace toolkit
