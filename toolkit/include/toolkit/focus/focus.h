// toolkit::Focus and toolkit::FocusScope: put a focus node (and a scope)
// into the focus tree at this place of the view tree, so that its subtree
// can take the keyboard focus and see key events.
//
//   Focus{.autofocus = true,
//         .onKeyEvent = [](FocusNode&, const KeyEvent& e) {
//           if (e.phase != KeyPhase::down || e.key != Keys::space) return KeyEventResult::ignored;
//           togglePlay();
//           return KeyEventResult::handled;
//         },
//         .child = page}
//
// Without a focusNode the view makes and keeps its own. `autofocus` asks
// for the focus after the first frame when nothing in its scope has it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"

namespace toolkit {

struct Focus : StatefulView {
  // Not owned; must outlive the view.
  FocusNode* focusNode = nullptr;
  bool autofocus = false;
  std::function<void(bool hasFocus)> onFocusChange;
  FocusKeyHandler onKeyEvent;
  std::optional<bool> canRequestFocus;
  std::optional<bool> skipTraversal;
  std::optional<bool> traversalGroup;
  std::optional<bool> descendantsAreFocusable;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
  // The node of the nearest Focus or FocusScope above `context`, or null.
  static FocusNode* maybeOf(BuildContext& context);
};

// Reads the focusable views below it as one block in Tab's order (see
// FocusNode::traversalGroup); takes no focus itself.
struct FocusTraversalGroup : StatelessView {
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

struct FocusScope : StatefulView {
  // Not owned; must outlive the view.
  FocusScopeNode* node = nullptr;
  bool autofocus = false;
  std::function<void(bool hasFocus)> onFocusChange;
  FocusKeyHandler onKeyEvent;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
  // The nearest scope above `context` (the root scope when there is none).
  static FocusScopeNode& of(BuildContext& context);
};

}  // namespace toolkit
