// toolkit::FocusableControl: the keyboard side every control shares (text
// buttons, glass controls, cards): Tab reaches it while it has an action;
// Enter, numpad Enter or Space activate it while it has the focus (key
// down only, without Ctrl, Alt or Meta, which stay free for shortcuts
// above; a held key activates once, its repeats and release are still
// kept from the keys above); a pointer press on it gives it the focus; the
// focus ring while it has the focus and the window's mode shows rings
// (FocusManager::focusShown: a key moved the focus last, not a pointer);
// and, for assistive technology, the focused state (whatever the mode) and
// the focus action, filled into the control's node below.
//
//   FocusableControl{.onActivate = press,
//                    .builder = [](BuildContext&, bool ring) -> ViewRef {
//                      return FocusRing{.visible = ring, .borderRadius = radius, .child = body};
//                    }}
//
// Without onActivate it is disabled: not focusable, skipped by Tab, no keys;
// unless it is `focusable` (a slider): then Tab reaches it and its keys go
// to onKey only, Enter and Space included.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"

namespace toolkit {

struct FocusableControl : StatefulView {
  // Empty: disabled.
  std::function<void()> onActivate;
  // Other keys while focused (a tab bar's arrows): handled stops them.
  std::function<KeyEventResult(const KeyEvent&)> onKey;
  // Focusable without onActivate: a control that nothing presses.
  bool focusable = false;
  // Not owned; must outlive the view. Default: its own.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  // The own node's label (debugging, the Tab walks' "unnamed …").
  std::string debugLabel = "control";
  // The control; `ring`: the focus ring shows.
  std::function<ViewRef(BuildContext&, bool ring)> builder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
