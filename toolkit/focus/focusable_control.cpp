#include "toolkit/focus/focusable_control.h"

#include <utility>

#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/listener.h"
#include "toolkit/semantics/semantics.h"

namespace toolkit {

namespace {

bool isActivateKey(const KeyEvent& event) {
  if (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) return false;
  return event.key == Keys::enter || event.key == Keys::numpadEnter || event.key == Keys::space;
}

class FocusableControlState final : public ViewState<FocusableControl> {
 public:
  ViewRef build(BuildContext& context) override {
    const FocusableControl& v = view();
    const bool enabled = v.onActivate || v.focusable;
    SemanticsProperties semantics;
    if (enabled) {
      semantics.focused = focused_;
      semantics.actions.onFocus = [this] { focusNode().requestFocus(); };
    }
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // The structure stays the same whatever the state, so what lies below
    // (hover, a pressing pointer, ink) survives a change of focus or of
    // enabled.
    return Semantics{
        .properties = std::move(semantics),
        .child = Focus{
            .focusNode = &focusNode(),
            .autofocus = v.autofocus,
            // Weak: a node the caller owns may keep this handler after the
            // control has gone; the lock also keeps the state alive while the
            // action rebuilds the parent without it.
            .onKeyEvent =
                [weak](FocusNode&, const KeyEvent& event) {
                  auto self = std::static_pointer_cast<FocusableControlState>(weak.lock());
                  if (!self || !self->mounted()) return KeyEventResult::ignored;
                  return self->key(event);
                },
            .canRequestFocus = enabled,
            .skipTraversal = !enabled,
            .child = Listener{
                .onPointerDown = [this](const PointerEvent& event) { pointerPressed(event); },
                .child = v.builder ? v.builder(context, enabled && focused_ && manager().focusShown()) : ViewRef()}}};
  }

 protected:
  // ViewState:
  void initState() override {
    ownFocus_ = std::make_unique<FocusNode>(view().debugLabel);
    listen();
    // Only a focused control draws a ring the mode can show or hide.
    shownListener_ = manager().addFocusShownListener([this] {
      if (mounted() && focused_) setState([] {});
    });
  }
  void didUpdateView(const FocusableControl& old) override {
    if (view().focusNode != old.focusNode) listen();
  }

 private:
  static FocusManager& manager() { return FocusManager::instance(); }

  // The caller's node, or the control's own.
  FocusNode& focusNode() { return view().focusNode ? *view().focusNode : *ownFocus_; }

  // Focused is the primary focus's: a control that holds others (a bar that
  // is a button, its buttons inside) gives its ring and its focused state
  // up while one of them has the focus.
  void listen() {
    focused_ = focusNode().hasPrimaryFocus();
    focusListener_ = focusNode().addListener([this] { focusChanged(focusNode().hasPrimaryFocus()); });
  }

  void focusChanged(bool focused) {
    if (!mounted() || focused == focused_) return;
    setState([&] { focused_ = focused; });
  }

  void pointerPressed(const PointerEvent& event) {
    if (view().onActivate || view().focusable) manager().focusByPointer(focusNode(), event.pointer);
  }

  KeyEventResult key(const KeyEvent& event) {
    const FocusableControl& v = view();
    if (!v.onActivate && !v.focusable) return KeyEventResult::ignored;
    if (!v.onActivate || !isActivateKey(event)) {
      if (!v.onKey) return KeyEventResult::ignored;
      auto handler = v.onKey;
      return handler(event);
    }
    if (event.phase != KeyPhase::down) return KeyEventResult::handled;
    // A copy: the call may replace the view that holds it.
    auto activate = v.onActivate;
    activate();
    return KeyEventResult::handled;
  }

  std::unique_ptr<FocusNode> ownFocus_;
  engine::ListenerHandle focusListener_;
  engine::ListenerHandle shownListener_;
  bool focused_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> FocusableControl::createState() const {
  return std::make_shared<FocusableControlState>();
}

}  // namespace toolkit
