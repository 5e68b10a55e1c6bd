/*
 * Node is the base of the live tree that mirrors views. Mounting records parent, slot, depth and
 * build owner, claims any global key, and inherits the parent's inherited-view map. updateChild
 * reuses a child whose view is identical, updates it in place when type and key match, and
 * otherwise unmounts it and inflates a fresh node. Dependencies on inherited nodes are recorded in
 * both directions so unmount can drop them. Rebuilds go through markNeedsBuild, the owner's dirty
 * list and rebuild, which runs performRebuild only for dirty, active nodes.
 */
#include "toolkit/core/node.h"

#include <algorithm>
#include <cassert>

#include "toolkit/core/build_owner.h"
#include "toolkit/core/inherited_node.h"
#include "toolkit/core/render_node.h"

namespace toolkit {

namespace detail {

// One shared empty key, created on first use, that can be returned by reference.
const Key& noKey() {
  static const Key none;
  return none;
}

}  // namespace detail

Node::Node() = default;

Node::~Node() = default;

// Same view type and equal keys let a node be kept and given the new view.
bool Node::canUpdate(const View& old, const View& next) { return old.type() == next.type() && old.key() == next.key(); }

std::unique_ptr<Node> Node::mountRoot(const ViewRef& view, BuildOwner& owner) {
  assert(view && "the root view is missing");
  auto root = view->createNode();
  root->view_ = view;
  root->owner_ = &owner;
  // The root has no parent, takes slot 0, and keeps the owner and depth set directly here.
  root->mount(nullptr, 0);
  return root;
}

void Node::mount(Node* parent, Slot slot) {
  assert(lifecycle_ == NodeLifecycle::initial && "a node is mounted once");
  parent_ = parent;
  slot_ = slot;
  if (parent) {
    depth_ = parent->depth_ + 1;
    owner_ = parent->owner_;
  }
  lifecycle_ = NodeLifecycle::active;
  // Only one mounted node may hold a global key at a time.
  if (GlobalKeyCore* global = view_->key().globalCore()) {
    assert(!global->node && "a GlobalKey is used by two views at once");
    global->node = this;
  }
  updateInheritance();
}

// Shares the parent's map pointer without copying; only inherited nodes make a new map.
void Node::updateInheritance() { inherited_ = parent_ ? parent_->inherited_ : nullptr; }

void Node::update(const ViewRef& view) {
  assert(view && canUpdate(*view_, *view));
  view_ = view;
}

void Node::unmount() {
  // Children are unmounted first, depth first, before this node drops its own links.
  visitChildren([](Node& child) { child.unmount(); });
  for (InheritedNode* dependency : dependencies_) dependency->removeDependent(*this);
  dependencies_.clear();
  // Cleared only if the key still points here, since another node may already have claimed it.
  if (GlobalKeyCore* global = view_->key().globalCore(); global && global->node == this) global->node = nullptr;
  // Takes the node off the owner's dirty list so a defunct node is never rebuilt.
  if (owner_) owner_->removeDirty(*this);
  lifecycle_ = NodeLifecycle::defunct;
}

void Node::updateSlot(Slot slot) { slot_ = slot; }

void Node::visitChildren(const std::function<void(Node&)>&) const {}

void Node::markNeedsBuild() {
  // Only active nodes are marked, and only once until their rebuild clears the flag.
  if (lifecycle_ != NodeLifecycle::active || dirty_) return;
  dirty_ = true;
  if (owner_) owner_->scheduleBuildFor(*this);
}

void Node::rebuild() {
  if (!dirty_ || lifecycle_ != NodeLifecycle::active) return;
  performRebuild();
}

void Node::performRebuild() { dirty_ = false; }

void Node::didChangeDependencies() { markNeedsBuild(); }

// Returns the first render box found among descendants in visit order, or null when there is none.
RenderBox* Node::renderBox() const {
  RenderBox* found = nullptr;
  visitChildren([&found](Node& child) {
    if (!found) found = child.renderBox();
  });
  return found;
}

RenderNode* Node::ancestorRenderNode() const {
  for (Node* node = parent_; node; node = node->parent_) {
    if (auto* render = dynamic_cast<RenderNode*>(node)) return render;
  }
  return nullptr;
}

void Node::removeDependency(InheritedNode& node) { std::erase(dependencies_, &node); }

std::unique_ptr<Node> Node::inflate(const ViewRef& view, Slot slot) {
  auto node = view->createNode();
  node->view_ = view;
  node->mount(this, slot);
  return node;
}

std::unique_ptr<Node> Node::updateChild(std::unique_ptr<Node> child, const ViewRef& view, Slot slot) {
  if (!view) {
    if (child) child->unmount();
    return nullptr;
  }
  if (child) {
    // The identical view object needs no update, only a slot change if the position moved.
    if (child->view_ == view) {
      if (child->slot_ != slot) child->updateSlot(slot);
      return child;
    }
    if (canUpdate(*child->view_, *view)) {
      if (child->slot_ != slot) child->updateSlot(slot);
      child->update(view);
      return child;
    }
    child->unmount();
    child.reset();
  }
  return inflate(view, slot);
}

const View* Node::dependOnInheritedView(std::type_index type) {
  if (!inherited_) return nullptr;
  auto it = inherited_->find(type);
  if (it == inherited_->end()) return nullptr;
  InheritedNode* node = it->second;
  // Each inherited node is recorded once, however often it is looked up.
  if (std::find(dependencies_.begin(), dependencies_.end(), node) == dependencies_.end()) {
    dependencies_.push_back(node);
    node->addDependent(*this);
  }
  return node->view().get();
}

// Lookup without registering a dependency, so changes to that view do not rebuild this node.
const View* Node::findInheritedView(std::type_index type) const {
  if (!inherited_) return nullptr;
  auto it = inherited_->find(type);
  return it == inherited_->end() ? nullptr : it->second->view().get();
}

// Walks up from the parent, skipping nodes without state, and returns the first state that passes
// the test.
ViewStateBase* Node::findAncestorStateWhere(const std::function<bool(ViewStateBase&)>& test) const {
  for (Node* node = parent_; node; node = node->parent_) {
    ViewStateBase* state = node->stateOrNull();
    if (state && test(*state)) return state;
  }
  return nullptr;
}

}  // namespace toolkit
