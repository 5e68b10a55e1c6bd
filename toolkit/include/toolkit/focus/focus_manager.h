// toolkit::FocusManager: the focus tree's root and the primary focus of one
// ViewBinding (ViewBinding::service<FocusManager>(), or instance()). It
// takes the binding's key events: the focused node and those above it see
// each one in turn; unused keys go on to the binding's unhandled-key
// handlers. Nodes hear that they gained or lost the focus in a microtask
// after the change (hasFocus() is right at once). Tab and Shift+Tab, when no one uses them, move the focus to the
// next or previous focusable node of the scope in tree order.
#pragma once

#include <memory>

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

  // FocusNode's side.
  void setPrimaryFocus(FocusNode* node);
  void nodeDetaching(FocusNode& node);

 private:
  // Tells the nodes whose hasFocus() changed (in a microtask).
  void notifyChanges();
  void notifyNow();

  FocusScopeNode root_{"root"};
  FocusNode* primary_ = nullptr;
  bool notifyScheduled_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace toolkit
