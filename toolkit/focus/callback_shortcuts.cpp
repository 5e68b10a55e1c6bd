/*
 * Callback shortcuts wrap a child in a Focus that neither takes focus nor appears in traversal.
 * Key events that reach it run the callback of the first binding whose activator accepts the
 * event, and count as handled even when that callback is empty.
 */
#include "toolkit/focus/callback_shortcuts.h"

#include "toolkit/focus/focus.h"

namespace toolkit {

namespace {
constexpr int kModifierMask = Modifiers::shift | Modifiers::control | Modifiers::alt | Modifiers::meta;
}  // namespace

bool SingleActivator::accepts(const KeyEvent& event) const {
  if (event.key != key) return false;
  // Modifiers other than shift, control, alt and meta are ignored, but those four must match
  // exactly, so a Ctrl+S activator does not fire for Ctrl+Shift+S.
  if ((event.modifiers & kModifierMask) != modifiers) return false;
  if (event.phase == KeyPhase::down) return true;
  return event.phase == KeyPhase::repeat && repeats == KeyRepeats::fire;
}

ViewRef CallbackShortcuts::build(BuildContext&) const {
  auto table = bindings;
  return Focus{.onKeyEvent =
                   [table](FocusNode&, const KeyEvent& event) {
                     for (const auto& [activator, callback] : table) {
                       if (!activator.accepts(event)) continue;
                       if (callback) callback();
                       return KeyEventResult::handled;
                     }
                     return KeyEventResult::ignored;
                   },
               .canRequestFocus = false,
               .skipTraversal = true,
               .child = child};
}

}  // namespace toolkit
