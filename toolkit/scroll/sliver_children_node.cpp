#include "toolkit/scroll/sliver_children_node.h"

#include <cassert>
#include <unordered_map>
#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_repaint_boundary.h"

namespace toolkit {

namespace {

// Each child in its own repaint boundary: scrolling moves the recorded
// pictures instead of painting the rows again. Unkeyed: children are
// matched by their own keys (see updateChildren).
struct SliverItem : RenderView {
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderRepaintBoundary>(); }
};

// The key of the item view inside a SliverItem.
const Key& itemKey(const View& item) { return viewAs<SliverItem>(item).child->key(); }

}  // namespace

SliverChildDelegate SliverChildDelegate::list(std::vector<ViewRef> children) {
  std::erase(children, ViewRef());
  const int count = int(children.size());
  return {.builder = [children = std::move(children)](BuildContext&, int i) { return children[std::size_t(i)]; },
          .itemCount = count};
}

SliverChildDelegate SliverChildDelegate::separated(std::function<ViewRef(BuildContext&, int)> builder,
                                                   std::function<ViewRef(BuildContext&, int)> separator,
                                                   int itemCount) {
  return {.builder = [builder = std::move(builder), separator = std::move(separator)](
                         BuildContext& c, int i) { return i % 2 == 0 ? builder(c, i / 2) : separator(c, i / 2); },
          .itemCount = std::max(0, itemCount * 2 - 1)};
}

void SliverChildrenNode::visitChildren(const std::function<void(Node&)>& visitor) const {
  for (const auto& entry : children_) visitor(*entry.second);
}

void SliverChildrenNode::insertChildBox(std::unique_ptr<RenderBox> child, Slot slot) {
  sliver().insertChild(int(slot), std::move(child));
}

void SliverChildrenNode::removeChildBox(RenderBox& child) {
  std::unique_ptr<RenderBox> removed = sliver().removeChild(child);
  assert(removed && "removeChildBox() of a box that is not a child");
}

void SliverChildrenNode::mountChildren() {
  sliver().setChildManager(this);
  sliver().markNeedsLayout();
}

void SliverChildrenNode::unmount() {
  sliver().setChildManager(nullptr);
  RenderNode::unmount();
}

std::optional<int> SliverChildrenNode::childCount() const {
  const std::optional<int> count = delegate().itemCount;
  return count ? std::optional<int>(std::max(0, *count)) : std::nullopt;
}

ViewRef SliverChildrenNode::itemView(int index) {
  const SliverChildDelegate& d = delegate();
  if (!d.builder) return ViewRef();
  if (const std::optional<int> count = childCount(); count && index >= *count) return ViewRef();
  ViewRef child = d.builder(*this, index);
  if (!child) return ViewRef();
  return SliverItem{.child = std::move(child)};
}

bool SliverChildrenNode::createChild(int index) {
  if (!mounted() || children_.count(index)) return children_.count(index) != 0;
  ViewRef view = itemView(index);
  if (!view) return false;
  children_[index] = updateChild(nullptr, view, Slot(index));
  return true;
}

void SliverChildrenNode::removeChild(int index) {
  auto it = children_.find(index);
  if (it == children_.end()) return;
  std::unique_ptr<Node> node = std::move(it->second);
  children_.erase(it);
  node->unmount();
}

void SliverChildrenNode::performRebuild() {
  RenderNode::performRebuild();
  updateChildren();
}

void SliverChildrenNode::updateChildren() {
  // The children alive now get their new views: keyed ones follow their key
  // to its new index; unkeyed ones stay at their index when the type fits.
  std::map<int, std::unique_ptr<Node>> old = std::move(children_);
  children_.clear();
  std::map<int, ViewRef> next;
  for (const auto& entry : old) {
    if (ViewRef v = itemView(entry.first)) next[entry.first] = std::move(v);
  }
  std::unordered_map<Key, int, KeyHash> oldByKey;
  for (const auto& [index, node] : old) {
    const Key& key = itemKey(*node->view());
    if (!key.isNull()) oldByKey.emplace(key, index);
  }
  // Pair each new view with an old node.
  std::map<int, std::unique_ptr<Node>> matched;
  for (const auto& [index, view] : next) {
    int from = -1;
    const Key& key = itemKey(*view);
    if (!key.isNull()) {
      auto it = oldByKey.find(key);
      if (it != oldByKey.end()) from = it->second;
    } else if (old.count(index) && old[index] && itemKey(*old[index]->view()).isNull()) {
      from = index;
    }
    if (from < 0 || !old[from]) continue;
    matched[index] = std::move(old[from]);
  }
  // Keyed children whose key is no longer at a live index may have moved
  // elsewhere in the list: they go there (a page view's visible page stays
  // alive when the order around it changes).
  if (const auto& find = delegate().findChildIndex) {
    for (auto& [index, node] : old) {
      if (!node) continue;
      const Key& key = itemKey(*node->view());
      if (key.isNull()) continue;
      const std::optional<int> to = find(key);
      if (!to || *to < 0 || next.count(*to)) continue;
      ViewRef view = itemView(*to);
      if (!view || !(itemKey(*view) == key)) continue;
      next[*to] = std::move(view);
      matched[*to] = std::move(node);
    }
  }
  // The unmatched old children go first, freeing their indices.
  for (auto& [index, node] : old) {
    if (node) node->unmount();
  }
  // The kept boxes take their new indices.
  std::vector<std::pair<RenderBox*, int>> moves;
  moves.reserve(matched.size());
  for (const auto& [index, node] : matched) moves.emplace_back(node->renderBox(), index);
  sliver().reindex(moves);
  for (auto& [index, view] : next) {
    auto it = matched.find(index);
    std::unique_ptr<Node> node = it == matched.end() ? nullptr : std::move(it->second);
    children_[index] = updateChild(std::move(node), view, Slot(index));
  }
  sliver().markNeedsLayout();
}

}  // namespace toolkit
