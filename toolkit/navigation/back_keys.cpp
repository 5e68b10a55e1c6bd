/*
 * Turns back-style key presses into the view's onBack callback. The state registers an
 * unhandled-key handler with the view binding when it starts and removes it on dispose. Each build
 * records whether the enclosing route is on top, so only the topmost route reacts. asksToGoBack
 * decides which key events count.
 */
#include "toolkit/navigation/back_keys.h"

#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/navigation/modal_route.h"

namespace toolkit {

namespace {

class BackKeysState final : public ViewState<BackKeys> {
 public:
  void initState() override {
    // Registered after the navigators around it, whose Escape (closing a
    // sheet) comes first.
    if (ViewBinding* binding = ViewBinding::instanceOrNull()) {
      handler_ = binding->addUnhandledKeyHandler([this](const KeyEvent& event) { return handle(event); });
    }
  }

  void dispose() override {
    if (ViewBinding* binding = ViewBinding::instanceOrNull(); binding && handler_) {
      binding->removeUnhandledKeyHandler(handler_);
    }
  }

  ViewRef build(BuildContext& context) override {
    onTop_ = ModalRoute::isOnTop(context);
    return view().child;
  }

 private:
  bool handle(const KeyEvent& event) {
    // Returning false leaves the event to other handlers, and the mounted() check stops a call
    // once the state is gone.
    if (!mounted() || !onTop_ || !BackKeys::asksToGoBack(event) || !view().onBack) return false;
    return view().onBack();
  }

  std::uint64_t handler_ = 0;
  bool onTop_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> BackKeys::createState() const { return std::make_shared<BackKeysState>(); }

bool BackKeys::asksToGoBack(const KeyEvent& event) {
  if (event.phase != KeyPhase::down) return false;
  switch (event.key) {
    case Keys::escape:
      // Only three presses count, each on key down only: Escape with no modifiers, Alt with the
      // left arrow, and the dedicated back key.
      return event.modifiers == Modifiers::none;
    case Keys::arrowLeft:
      return event.modifiers == Modifiers::alt;
    case Keys::back:
      return true;
    default:
      return false;
  }
}

}  // namespace toolkit
