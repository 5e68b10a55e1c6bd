// toolkit::FocusNode and toolkit::FocusScopeNode: where keyboard input goes.
//
// Focus nodes form a tree that follows the view tree (each Focus view
// attaches its node under the nearest one above). One node at a time has
// the primary focus; key events go to it first and then to each node
// above it until one handles them. A scope remembers which of its nodes
// had the focus last, and gives it back when the scope is focused again.
//
// A node belongs to a state (make it in initState or as a member, hand it
// to a Focus view or TextField); destroying it takes it out of the tree
// and, if it had the focus, moves the focus to its scope. It notifies its
// listeners when hasFocus() or hasPrimaryFocus() changes (in a microtask
// after the change).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/change_notifier.h"
#include "toolkit/focus/keys.h"

namespace toolkit {

class BuildContext;
class FocusManager;
class FocusScopeNode;

enum class KeyEventResult {
  handled,                // used: no one else sees it
  ignored,                // not used: the nodes above see it
  skipRemainingHandlers,  // not used here, and not by the nodes above either
};

using FocusKeyHandler = std::function<KeyEventResult(class FocusNode& node, const KeyEvent& event)>;

class FocusNode : public engine::ChangeNotifier {
 public:
  explicit FocusNode(std::string debugLabel = {});
  ~FocusNode() override;
  FocusNode(const FocusNode&) = delete;
  FocusNode& operator=(const FocusNode&) = delete;

  const std::string& debugLabel() const { return debugLabel_; }
  // This node or one below it has the primary focus.
  bool hasFocus() const;
  bool hasPrimaryFocus() const;
  // Takes the primary focus (once attached; before that, when it attaches).
  void requestFocus();
  // Gives up the focus (if this node or one below it has it): the focus
  // goes to the enclosing scope.
  void unfocus();

  // Whether requestFocus() and traversal may focus it (a disabled field
  // may not); turning it off while focused unfocuses it.
  bool canRequestFocus() const { return canRequestFocus_; }
  void setCanRequestFocus(bool can);
  // Skipped by Tab traversal (still focusable by code and taps).
  bool skipTraversal() const { return skipTraversal_; }
  void setSkipTraversal(bool skip) { skipTraversal_ = skip; }
  // Tab reads the focusable nodes below a traversal group together: the
  // group takes one place in the reading order around it (where its nodes
  // stand, taken as one block), and its own nodes follow one another in
  // reading order inside it. A side bar beside a page is read whole, not
  // line by line with the page.
  bool traversalGroup() const { return traversalGroup_; }
  void setTraversalGroup(bool group) { traversalGroup_ = group; }
  // Whether the nodes below this one may have the focus (a page covered by
  // another is laid out but not shown): Tab does not reach them, and turning
  // it off while one of them has the focus gives the focus to the enclosing
  // scope.
  bool descendantsAreFocusable() const { return descendantsAreFocusable_; }
  void setDescendantsAreFocusable(bool focusable);
  // Sees key events that reach this node.
  FocusKeyHandler onKeyEvent;

  // --- the tree ------------------------------------------------------------
  FocusNode* parent() const { return parent_; }
  const std::vector<FocusNode*>& children() const { return children_; }
  // The nearest scope above (itself excluded); null for the root.
  FocusScopeNode* enclosingScope() const;
  bool isAttached() const { return manager_ != nullptr; }
  // The context of the view that attached it (null when detached).
  BuildContext* context() const { return context_; }
  virtual bool isScope() const { return false; }
  // Expires when the node is destroyed (views that outlive the node they
  // were given then leave it alone).
  std::weak_ptr<void> aliveToken() const { return alive_; }

  // The Focus view's side: puts this node under `parent` (detaching it from
  // where it was), or takes it out of the tree.
  void attach(FocusNode& parent, BuildContext& context);
  void detach();

 private:
  friend class FocusManager;
  friend class FocusScopeNode;
  void setManager(FocusManager* manager);

  std::string debugLabel_;
  FocusNode* parent_ = nullptr;
  std::vector<FocusNode*> children_;
  FocusManager* manager_ = nullptr;
  BuildContext* context_ = nullptr;
  bool canRequestFocus_ = true;
  bool skipTraversal_ = false;
  bool traversalGroup_ = false;
  bool descendantsAreFocusable_ = true;
  bool wantsFocus_ = false;
  // What hasFocus() and hasPrimaryFocus() said when listeners were last
  // told.
  bool hadFocus_ = false;
  bool hadPrimaryFocus_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class FocusScopeNode : public FocusNode {
 public:
  explicit FocusScopeNode(std::string debugLabel = {}) : FocusNode(std::move(debugLabel)) {}
  bool isScope() const override { return true; }
  // The node in this scope that had the focus last (may be a scope).
  FocusNode* focusedChild() const { return focusedChild_; }

 private:
  friend class FocusManager;
  friend class FocusNode;
  FocusNode* focusedChild_ = nullptr;
};

}  // namespace toolkit
