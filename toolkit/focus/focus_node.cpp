/*
 * Keeps a tree of focus nodes and routes focus requests through it. Each node links to its parent
 * and children, and setManager pushes one manager pointer down a whole subtree. A request made
 * before the node has a manager is remembered in wantsFocus_ and replayed by attach. A scope
 * passes a request on to the child it last remembered. unfocus hands the focus back to the nearest
 * enclosing scope. Focus is read by walking up the parent links from the manager's primary focus.
 */
#include "toolkit/focus/focus_node.h"

#include <algorithm>

#include "toolkit/focus/focus_manager.h"

namespace toolkit {

FocusNode::FocusNode(std::string debugLabel) : debugLabel_(std::move(debugLabel)) {}

FocusNode::~FocusNode() {
  // Runs while manager_ and parent_ are still set, so the manager hears of the node and the parent
  // drops it from its children.
  detach();
  // Children left behind (their views still hold them) become roots of
  // nothing until they attach again.
  for (FocusNode* child : children_) {
    child->parent_ = nullptr;
    child->setManager(nullptr);
  }
}

bool FocusNode::hasPrimaryFocus() const { return manager_ && manager_->primaryFocus() == this; }

bool FocusNode::hasFocus() const {
  if (!manager_) return false;
  // True for the primary focus itself and for each ancestor above it.
  for (const FocusNode* n = manager_->primaryFocus(); n; n = n->parent_) {
    if (n == this) return true;
  }
  return false;
}

FocusScopeNode* FocusNode::enclosingScope() const {
  for (FocusNode* n = parent_; n; n = n->parent_) {
    if (n->isScope()) return static_cast<FocusScopeNode*>(n);
  }
  return nullptr;
}

void FocusNode::requestFocus() {
  if (!canRequestFocus_) return;
  if (!manager_) {
    // Kept until attach gives the node a manager, then replayed there.
    wantsFocus_ = true;
    return;
  }
  wantsFocus_ = false;
  FocusNode* target = this;
  // A scope passes the focus on to the node that had it last.
  while (target->isScope()) {
    FocusNode* remembered = static_cast<FocusScopeNode*>(target)->focusedChild_;
    if (!remembered || !remembered->manager_ || !remembered->canRequestFocus_) break;
    target = remembered;
  }
  manager_->setPrimaryFocus(target);
}

void FocusNode::unfocus() {
  // Only acts when this node or something inside it holds the focus.
  if (!hasFocus() || !manager_) return;
  FocusScopeNode* scope = enclosingScope();
  if (!scope) return;  // the root keeps what it has
  // The scope takes the focus and forgets what it had inside.
  scope->focusedChild_ = nullptr;
  manager_->setPrimaryFocus(scope);
}

void FocusNode::setCanRequestFocus(bool can) {
  if (canRequestFocus_ == can) return;
  canRequestFocus_ = can;
  if (!can && hasFocus()) unfocus();
}

void FocusNode::setDescendantsAreFocusable(bool focusable) {
  if (descendantsAreFocusable_ == focusable) return;
  descendantsAreFocusable_ = focusable;
  // Acts only when a descendant holds the focus, not this node itself.
  if (!focusable && hasFocus() && !hasPrimaryFocus()) unfocus();
}

void FocusNode::setManager(FocusManager* manager) {
  if (manager_ == manager) return;
  manager_ = manager;
  // The early return ends the recursion at a subtree that already has this manager.
  for (FocusNode* child : children_) child->setManager(manager);
}

void FocusNode::attach(FocusNode& parent, BuildContext& context) {
  // Reattaching under the same parent only updates the context, so the parent never lists this
  // node twice.
  if (parent_ != &parent) {
    detach();
    parent_ = &parent;
    parent.children_.push_back(this);
    setManager(parent.manager_);
  }
  context_ = &context;
  // Replays a request made while the node had no manager.
  if (wantsFocus_ && manager_) requestFocus();
}

void FocusNode::detach() {
  // The manager is told before the links and the manager are cleared.
  if (manager_) manager_->nodeDetaching(*this);
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  context_ = nullptr;
  setManager(nullptr);
}

}  // namespace toolkit
