#include "toolkit/controls/text_button.h"

#include <utility>

#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/input/listener.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

constexpr double kDisabledOpacity = 0.38;
constexpr double kRingWidth = 2;
constexpr double kRingOpacity = 0.5;
// Ink strengths, as fractions of the foreground, so the feedback shows on
// light and dark pages alike.
constexpr double kSplashOpacity = 0.12;
constexpr double kHighlightOpacity = 0.06;
constexpr double kHoverOpacity = 0.06;

bool isPressKey(const KeyEvent& event) {
  if (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) return false;
  return event.key == Keys::enter || event.key == Keys::numpadEnter || event.key == Keys::space;
}

class TextButtonState final : public ViewState<TextButton> {
 public:
  ViewRef build(BuildContext& context) override {
    const TextButton& v = view();
    const ThemeData& theme = Theme::of(context);
    const bool enabled = v.enabled();
    const Color enabledForeground = v.foregroundColor.value_or(theme.colorScheme.onSurface);
    const Color foreground = enabled ? enabledForeground : v.disabledForegroundColor.value_or(enabledForeground);
    std::optional<Color> fill = v.backgroundColor;
    if (!enabled && v.disabledBackgroundColor) fill = v.disabledBackgroundColor;
    const bool ring = enabled && focused_ && !pointerSinceFocus_;

    ViewRef label = DefaultTextStyle::merge(
        context, TextStyle{.color = foreground, .fontSize = 14, .fontWeight = FontWeight::w600},
        IconTheme{.data = IconTheme::of(context).merge({.color = foreground}), .child = v.child});
    if (!enabled && !v.disabledForegroundColor) label = Opacity{.opacity = kDisabledOpacity, .child = label};

    // The structure stays the same whatever the state, so the ink well keeps
    // its hover and splashes across focus changes.
    ViewRef body =
        InkWell{.onTap = v.onPressed,
                .splashColor = foreground.withOpacity(foreground.opacity() * kSplashOpacity),
                .highlightColor = foreground.withOpacity(foreground.opacity() * kHighlightOpacity),
                .hoverColor = foreground.withOpacity(foreground.opacity() * kHoverOpacity),
                .borderRadius = v.borderRadius,
                .child = DecoratedBox{
                    .decoration = BoxDecoration{.color = fill, .borderRadius = v.borderRadius},
                    .child = Padding{.padding = v.padding,
                                     .child = Center{.widthFactor = 1.0, .heightFactor = 1.0, .child = label}}}};
    std::optional<Border> outline;
    if (ring) outline = Border::all(foreground.withOpacity(foreground.opacity() * kRingOpacity), kRingWidth);

    // The ink well is the button node while it takes taps; disabled, this
    // is the node (a greyed button is still announced, as unavailable).
    SemanticsProperties semantics{.role = enabled ? std::nullopt : std::optional(SemanticsRole::button),
                                  .enabled = enabled,
                                  .focused = enabled ? std::optional(focused_) : std::nullopt};
    if (enabled) semantics.actions.onFocus = [this] { focusNode().requestFocus(); };
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    return Semantics{
        .properties = semantics,
        .mergeDescendants = !enabled,
        .child = Focus{
            .focusNode = &focusNode(),
            .autofocus = v.autofocus,
            .onFocusChange = [this](bool hasFocus) { focusChanged(hasFocus); },
            // Weak: a node the caller owns may keep this handler after the
            // button has gone. The lock also keeps the state alive while
            // onPressed rebuilds the parent without this button.
            .onKeyEvent =
                [weak](FocusNode&, const KeyEvent& event) {
                  auto self = std::static_pointer_cast<TextButtonState>(weak.lock());
                  if (!self || !self->mounted()) return KeyEventResult::ignored;
                  return self->key(event);
                },
            .canRequestFocus = enabled,
            .skipTraversal = !enabled,
            .child = Listener{.onPointerDown = [this](const PointerEvent&) { pointerPressed(); },
                              .child = ConstrainedBox{
                                  .constraints = {.minHeight = v.minHeight},
                                  .child = DecoratedBox{
                                      .decoration = BoxDecoration{.border = outline, .borderRadius = v.borderRadius},
                                      .position = DecorationPosition::foreground,
                                      .child = body}}}}};
  }

 protected:
  // ViewState:
  void initState() override { focused_ = focusNode().hasFocus(); }
  void didUpdateView(const TextButton& old) override {
    // Another node: Focus reports only changes of the node it listens to.
    if (view().focusNode != old.focusNode) focused_ = focusNode().hasFocus();
  }

 private:
  // The caller's node, or the button's own.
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

  KeyEventResult key(const KeyEvent& event) {
    if (!view().enabled() || !isPressKey(event)) return KeyEventResult::ignored;
    // A held key presses once; its repeats and release are still ours, so
    // a shortcut above on the same key does not fire as well.
    if (event.phase != KeyPhase::down) return KeyEventResult::handled;
    if (pointerSinceFocus_) setState([&] { pointerSinceFocus_ = false; });
    // A copy: the call may replace the view that holds it.
    auto pressed = view().onPressed;
    pressed();
    return KeyEventResult::handled;
  }

  FocusNode ownFocus_{"text button"};
  bool focused_ = false;
  bool pointerSinceFocus_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> TextButton::createState() const { return std::make_shared<TextButtonState>(); }

}  // namespace toolkit
