// toolkit::FocusManager: the focus tree's root and the primary focus of one
// ViewBinding (ViewBinding::service<FocusManager>(), or instance()). It
// takes the binding's key events: the focused node and those above it see
// each one in turn; unused keys go on to the binding's unhandled-key
// handlers. Nodes hear that they gained or lost the focus in a microtask
// after the change (hasFocus() is right at once). Tab and Shift+Tab, when
// no one uses them, move the focus to the next or previous focusable node
// of the scope in reading order: line by line from the top, each line in
// the controls' direction (from the right in rtl); nodes that take no room
// on screen are passed over; a traversal group is read whole where it
// stands (FocusNode::traversalGroup). A trapping scope (a modal sheet) keeps the
// focus inside while it is there and gives it back when it goes.
//
// A pointer press on a focusable control gives it the focus (the deepest
// one under the pointer: a button inside a bar that is a button itself),
// so the next Tab goes on from there. Whether the focus ring shows is the
// window's "focus shown" mode: on once a key moved the focus (Tab,
// Shift+Tab, a menu's arrows) or the focused control used an arrow, Home
// or End to move within itself (a tab bar, a seek bar); off once a pointer
// is pressed anywhere in the window. It starts on. The
// focus itself, and what assistive technology reads of it, does not
// depend on the mode.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/change_notifier.h"
#include "toolkit/focus/focus_node.h"

namespace toolkit {

class ViewBinding;

class FocusManager {
 public:
  explicit FocusManager(ViewBinding& binding);
  ~FocusManager();
  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;

  // The running binding's manager (made on first use).
  static FocusManager& instance();

  FocusScopeNode& rootScope() { return root_; }
  FocusNode* primaryFocus() const { return primary_; }

  // Sends `event` through the focus chain; true when someone used it.
  bool handleKeyEvent(const KeyEvent& event);
  // Moves the focus to the next (or previous) focusable node in the scope of
  // the primary focus; false when there is none.
  bool focusNext(bool backwards = false);
  // Shows the view of a node that Tab has just focused (the scroll views
  // set it: Scrollable::bringIntoView); none by default.
  void setTraversalReveal(void (*reveal)(BuildContext& context)) { reveal_ = reveal; }

  // `scope` takes the focus (once attached), remembering the node that had
  // it; release gives that node the focus back when it is still there and
  // the focus is in the scope. A scope that goes releases itself.
  void trapFocus(FocusScopeNode& scope);
  void releaseFocus(FocusScopeNode& scope);

  // The focus ring shows (the mode above); listeners hear each change.
  bool focusShown() const { return focusShown_; }
  void setFocusShown(bool shown);
  [[nodiscard]] engine::ListenerHandle addFocusShownListener(std::function<void()> listener) {
    return focusShownChanged_.addListener(std::move(listener));
  }
  // A control under the pointer `pointer` went down on: it takes the focus
  // when it is the first of that press to ask (the deepest, as the press
  // reaches the deepest box first).
  void focusByPointer(FocusNode& node, int pointer);

  // FocusNode's side.
  void setPrimaryFocus(FocusNode* node);
  void nodeDetaching(FocusNode& node);

 private:
  // Tells the nodes whose hasFocus() changed (in a microtask).
  void notifyChanges();
  void notifyNow();
  // Through the focus chain, then Tab; `usedBy`: the node that used it.
  bool dispatchKeyEvent(const KeyEvent& event, const FocusNode*& usedBy);
  // The focusable nodes below `node` in Tab's order, without those that take
  // no room: reading order, each traversal group read whole in its place.
  static std::vector<FocusNode*> traversalOrder(FocusNode& node);

  struct Trap {
    FocusScopeNode* scope = nullptr;
    // Null once it went.
    FocusNode* previous = nullptr;
  };

  ViewBinding& binding_;
  FocusScopeNode root_{"root"};
  FocusNode* primary_ = nullptr;
  std::vector<Trap> traps_;
  // Nodes that went while they had the focus, to be told with the others.
  std::vector<std::pair<FocusNode*, std::weak_ptr<void>>> left_;
  void (*reveal_)(BuildContext& context) = nullptr;
  bool notifyScheduled_ = false;
  bool focusShown_ = true;
  engine::ChangeNotifier focusShownChanged_;
  // The last press whose control took the focus.
  int pointerFocused_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace toolkit
