#include "glass_interactive.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/mouse_region.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme_data.h"

namespace toolkit {

namespace {

constexpr double kRingOpacity = 0.5;

bool isActivateKey(const KeyEvent& event) {
  if (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) return false;
  return event.key == Keys::enter || event.key == Keys::numpadEnter || event.key == Keys::space;
}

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
    const GlassFeedback feedback{.enabled = enabled,
                                 .hovered = enabled && hovered_,
                                 .press = press_.value(),
                                 .focusRing = enabled && focused_ && !pointerSinceFocus_,
                                 .interaction = interaction_};
    ViewRef content = v.builder ? v.builder(context, feedback) : ViewRef();
    const bool taps = enabled && v.tapActivates == TapActivates::yes;

    SemanticsProperties semantics = v.semantics;
    if (!semantics.role) semantics.role = SemanticsRole::button;
    semantics.enabled = enabled;
    if (enabled) {
      semantics.focused = focused_;
      semantics.actions.onFocus = [this] { focusNode().requestFocus(); };
    }
    if (taps) semantics.actions.onPress = [this] { tapped(); };

    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The structure stays the same whatever the state, so hover and the
    // pressing pointer survive a change of focus or of enabled.
    return Semantics{
        .properties = std::move(semantics),
        .mergeDescendants = v.mergeSemantics,
        .child = Focus{
            .focusNode = &focusNode(),
            .autofocus = v.autofocus,
            .onFocusChange = [this](bool hasFocus) { focusChanged(hasFocus); },
            // Weak: a node the caller owns may keep this handler after the
            // control has gone; the lock also keeps the state alive while the
            // action rebuilds the parent without it.
            .onKeyEvent =
                [weak](FocusNode&, const KeyEvent& event) {
                  auto self = std::static_pointer_cast<GlassInteractiveState>(weak.lock());
                  if (!self || !self->mounted()) return KeyEventResult::ignored;
                  return self->key(event);
                },
            .canRequestFocus = enabled,
            .skipTraversal = !enabled,
            .child = Listener{.onPointerDown = [this](const PointerEvent&) { pointerPressed(); },
                              // Hover and taps only where the control itself is hit (a round
                              // button's circle, not the corners of its box).
                              .child = MouseRegion{
                                  .onEnter = [this](const PointerEvent&) { setHovered(true); },
                                  .onExit = [this](const PointerEvent&) { setHovered(false); },
                                  .behavior = HitTestBehavior::deferToChild,
                                  .child =
                                      GestureDetector{
                                          .onTapDown = taps ? std::function<void(const TapDetails&)>(
                                                                  [this](const TapDetails&) { pressIn(); })
                                                            : nullptr,
                                          .onTap = taps ? std::function<void()>([this] { tapped(); }) : nullptr,
                                          .onTapCancel =
                                              taps ? std::function<void()>([this] { pressCancelled(); }) : nullptr,
                                          .behavior = HitTestBehavior::deferToChild,
                                          .child = content}}}}};
  }

 protected:
  // ViewState:
  void initState() override {
    focused_ = focusNode().hasFocus();
    listenTo(press_, [this] { setState(); });
  }
  void didUpdateView(const GlassInteractive& old) override {
    // Another node: Focus reports only changes of the node it listens to.
    if (view().focusNode != old.focusNode) focused_ = focusNode().hasFocus();
    if (!view().onActivate && press_.value() > 0) press_.setValue(0);
  }

 private:
  // The caller's node, or the control's own.
  FocusNode& focusNode() { return view().focusNode ? *view().focusNode : ownFocus_; }

  void focusChanged(bool hasFocus) {
    if (!mounted()) return;
    setState([&] {
      focused_ = hasFocus;
      // Focus that arrives afresh came from Tab or from code: show the ring.
      if (hasFocus) pointerSinceFocus_ = false;
    });
  }

  void pointerPressed() {
    // Only a ring that shows has anything to hide.
    if (!focused_ || pointerSinceFocus_) return;
    setState([&] { pointerSinceFocus_ = true; });
  }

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

  void tapped() {
    pressOut();
    activate();
  }

  void activate() {
    // A copy: the call may replace the view that holds it.
    auto action = view().onActivate;
    if (action) action();
  }

  KeyEventResult key(const KeyEvent& event) {
    const GlassInteractive& v = view();
    if (!v.onActivate) return KeyEventResult::ignored;
    if (!isActivateKey(event)) {
      if (!v.onKey) return KeyEventResult::ignored;
      auto handler = v.onKey;
      return handler(event);
    }
    // A held key activates once; its repeats and release are still ours,
    // so a shortcut above on the same key does not fire as well.
    if (event.phase != KeyPhase::down) return KeyEventResult::handled;
    if (pointerSinceFocus_) setState([&] { pointerSinceFocus_ = false; });
    pressOut();
    activate();
    return KeyEventResult::handled;
  }

  AnimationController press_;
  FocusNode ownFocus_{"glass control"};
  GlassInteraction interaction_;
  bool focused_ = false;
  bool pointerSinceFocus_ = false;
  bool hovered_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> GlassInteractive::createState() const {
  return std::make_shared<GlassInteractiveState>();
}

Color glassFocusRingColor(const ThemeData& theme) {
  const Color ink = theme.colorScheme.onSurface;
  return ink.withOpacity(ink.opacity() * kRingOpacity);
}

}  // namespace toolkit
