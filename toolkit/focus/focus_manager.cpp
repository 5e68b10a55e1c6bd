#include "toolkit/focus/focus_manager.h"

#include <algorithm>
#include <vector>

#include "engine/async/event_loop.h"
#include "toolkit/core/build_context.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/render_box.h"

namespace toolkit {

namespace {

bool within(const FocusNode* node, const FocusNode& ancestor) {
  for (; node; node = node->parent()) {
    if (node == &ancestor) return true;
  }
  return false;
}

// The focusable nodes below `node` (scopes are passed through).
void collectFocusable(FocusNode& node, std::vector<FocusNode*>& out) {
  for (FocusNode* child : node.children()) {
    if (!child->isScope() && child->canRequestFocus() && !child->skipTraversal() && child->context()) {
      out.push_back(child);
    }
    collectFocusable(*child, out);
  }
}

Rect globalRectOf(const FocusNode& node) {
  RenderBox* box = node.context() ? node.context()->findRenderBox() : nullptr;
  if (!box || !box->hasSize()) return {};
  return box->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box->size()));
}

}  // namespace

FocusManager::FocusManager(ViewBinding& binding) {
  root_.setManager(this);
  binding.setKeyEventHandler([this](const KeyEvent& event) { return handleKeyEvent(event); });
}

FocusManager::~FocusManager() {
  // The binding is going away with us; the nodes still around forget us.
  primary_ = nullptr;
  root_.setManager(nullptr);
}

FocusManager& FocusManager::instance() { return ViewBinding::instance().service<FocusManager>(); }

void FocusManager::setPrimaryFocus(FocusNode* node) {
  if (node == primary_) return;
  primary_ = node;
  // Each scope above remembers the way down to the new focus.
  FocusNode* below = node;
  for (FocusNode* n = node ? node->parent() : nullptr; n; n = n->parent()) {
    if (!n->isScope()) continue;
    static_cast<FocusScopeNode*>(n)->focusedChild_ = below;
    below = n;
  }
  notifyChanges();
}

void FocusManager::nodeDetaching(FocusNode& node) {
  // Scopes above forget a remembered node inside the leaving subtree.
  for (FocusNode* n = node.parent(); n; n = n->parent()) {
    if (!n->isScope()) continue;
    auto* scope = static_cast<FocusScopeNode*>(n);
    if (scope->focusedChild_ && within(scope->focusedChild_, node)) scope->focusedChild_ = nullptr;
  }
  if (!primary_ || !within(primary_, node)) return;
  FocusScopeNode* scope = node.enclosingScope();
  primary_ = scope ? static_cast<FocusNode*>(scope) : &root_;
  // Nodes of the leaving subtree had the focus; they hear that they lost it.
  notifyChanges();
}

void FocusManager::notifyChanges() {
  // Listeners hear about it in a microtask, once for a burst of changes and
  // never from inside a view's dispose (a view tree being taken down tells
  // nothing to the views still going).
  if (notifyScheduled_) return;
  notifyScheduled_ = true;
  std::weak_ptr<char> alive = alive_;
  engine::EventLoop::current().scheduleMicrotask([this, alive] {
    if (alive.expired()) return;
    notifyScheduled_ = false;
    notifyNow();
  });
}

void FocusManager::notifyNow() {
  // Every attached node whose hasFocus() changed hears it, deepest first.
  std::vector<FocusNode*> changed;
  std::vector<FocusNode*> stack{&root_};
  while (!stack.empty()) {
    FocusNode* n = stack.back();
    stack.pop_back();
    if (n->hasFocus() != n->hadFocus_) changed.push_back(n);
    for (FocusNode* child : n->children_) stack.push_back(child);
  }
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    (*it)->hadFocus_ = !(*it)->hadFocus_;
  }
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) (*it)->notifyListeners();
}

bool FocusManager::handleKeyEvent(const KeyEvent& event) {
  std::vector<FocusNode*> chain;
  for (FocusNode* n = primary_; n; n = n->parent()) chain.push_back(n);
  for (FocusNode* n : chain) {
    // A handler may have moved the focus; stop at nodes no longer in play.
    if (!n->isAttached()) break;
    if (!n->onKeyEvent) continue;
    const KeyEventResult result = n->onKeyEvent(*n, event);
    if (result == KeyEventResult::handled) return true;
    if (result == KeyEventResult::skipRemainingHandlers) return false;
  }
  const bool tab = event.key == Keys::tab || event.key == Keys::leftTab;
  if (tab && event.phase != KeyPhase::up) {
    const bool backwards = event.key == Keys::leftTab || (event.modifiers & Modifiers::shift) != 0;
    return focusNext(backwards);
  }
  return false;
}

bool FocusManager::focusNext(bool backwards) {
  FocusNode* scope = primary_ ? (primary_->isScope() ? primary_ : primary_->enclosingScope()) : &root_;
  if (!scope) scope = &root_;
  std::vector<FocusNode*> nodes;
  collectFocusable(*scope, nodes);
  if (nodes.empty()) return false;
  // Reading order: top to bottom, then left to right.
  std::vector<std::pair<Rect, FocusNode*>> placed;
  placed.reserve(nodes.size());
  for (FocusNode* n : nodes) placed.emplace_back(globalRectOf(*n), n);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (a.first.top != b.first.top) return a.first.top < b.first.top;
    return a.first.left < b.first.left;
  });
  const auto at = std::find_if(placed.begin(), placed.end(), [this](const auto& p) { return p.second == primary_; });
  std::size_t next = 0;
  if (at == placed.end()) {
    next = backwards ? placed.size() - 1 : 0;
  } else {
    const std::size_t i = std::size_t(at - placed.begin());
    next = backwards ? (i + placed.size() - 1) % placed.size() : (i + 1) % placed.size();
  }
  placed[next].second->requestFocus();
  return true;
}

}  // namespace toolkit
