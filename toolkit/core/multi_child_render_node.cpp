/*
 * Keeps a render view's child nodes in step with its list of child views. updateChildren matches
 * an unchanged leading run in order, then a trailing run, then the middle by key. It mounts new
 * nodes for whatever is unmatched, unmounts leftovers, and finally reorders the render boxes to
 * follow children_.
 */
#include "toolkit/core/multi_child_render_node.h"

#include <cassert>
#include <unordered_map>

#include "toolkit/layout/multi_child_render_box.h"

namespace toolkit {

namespace {

MultiChildRenderBox& multiBox(RenderBox& box) {
  auto* multi = dynamic_cast<MultiChildRenderBox*>(&box);
  assert(multi && "a render view with children needs a MultiChildRenderBox");
  return *multi;
}

}  // namespace

std::vector<ViewRef> MultiChildRenderNode::childViews() const {
  std::vector<ViewRef> views;
  if (const auto* list = renderView().children()) {
    views.reserve(list->size());
    for (const ViewRef& v : *list) {
      // Null entries are dropped, so slots count only the views actually present.
      if (v) views.push_back(v);
    }
  }
  return views;
}

void MultiChildRenderNode::visitChildren(const std::function<void(Node&)>& visitor) const {
  for (const auto& child : children_) visitor(*child);
}

void MultiChildRenderNode::insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) {
  multiBox(box()).insertChild(std::move(child), slot);
}

void MultiChildRenderNode::removeChildBox(RenderBox& child) {
  std::unique_ptr<RenderBox> removed = multiBox(box()).removeChild(child);
  assert(removed && "removeChildBox() of a box that is not a child");
}

void MultiChildRenderNode::mountChildren() {
  const std::vector<ViewRef> views = childViews();
  children_.reserve(views.size());
  // Each child's slot is its index in the list.
  for (std::size_t i = 0; i < views.size(); ++i) children_.push_back(updateChild(nullptr, views[i], i));
}

void MultiChildRenderNode::updateChildren() {
  const std::vector<ViewRef> next = childViews();
  std::vector<std::unique_ptr<Node>> old = std::move(children_);
  std::vector<std::unique_ptr<Node>> result(next.size());

  std::size_t newTop = 0;
  std::size_t oldTop = 0;
  std::size_t newEnd = next.size();  // exclusive
  std::size_t oldEnd = old.size();

  // The unchanged run at the top.
  while (newTop < newEnd && oldTop < oldEnd && canUpdate(*old[oldTop]->view(), *next[newTop])) {
    result[newTop] = updateChild(std::move(old[oldTop]), next[newTop], newTop);
    ++newTop;
    ++oldTop;
  }
  // The unchanged run at the bottom: matched now, updated last.
  while (newTop < newEnd && oldTop < oldEnd && canUpdate(*old[oldEnd - 1]->view(), *next[newEnd - 1])) {
    --newEnd;
    --oldEnd;
  }
  // The middle: keyed old children by key; unkeyed ones go.
  std::unordered_map<Key, std::unique_ptr<Node>, KeyHash> keyed;
  for (std::size_t i = oldTop; i < oldEnd; ++i) {
    const Key& key = old[i]->view()->key();
    // Unkeyed middle children are never reused, even when a new view has the same type.
    if (key.isNull()) {
      old[i]->unmount();
      old[i].reset();
    } else {
      keyed.emplace(key, std::move(old[i]));
    }
  }
  for (std::size_t i = newTop; i < newEnd; ++i) {
    std::unique_ptr<Node> match;
    const Key& key = next[i]->key();
    if (!key.isNull()) {
      auto it = keyed.find(key);
      // A key match whose type changed stays in the map, is unmounted at the end, and the new view
      // gets a fresh node.
      if (it != keyed.end() && canUpdate(*it->second->view(), *next[i])) {
        match = std::move(it->second);
        keyed.erase(it);
      }
    }
    result[i] = updateChild(std::move(match), next[i], i);
  }
  // The bottom run.
  for (std::size_t i = newEnd, j = oldEnd; i < next.size(); ++i, ++j) {
    result[i] = updateChild(std::move(old[j]), next[i], i);
  }
  // Keyed children that found no match.
  for (auto& [key, node] : keyed) node->unmount();

  children_ = std::move(result);
  syncBoxOrder();
}

void MultiChildRenderNode::syncBoxOrder() {
  std::vector<RenderBox*> order;
  order.reserve(children_.size());
  for (const auto& child : children_) order.push_back(child->renderBox());
  multiBox(box()).reorderChildren(order);
}

}  // namespace toolkit
