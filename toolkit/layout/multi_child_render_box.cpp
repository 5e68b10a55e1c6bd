/*
 * Owns an ordered list of child boxes and keeps their parent links in step through adoptChild and
 * dropChild.
 */
#include "toolkit/layout/multi_child_render_box.h"

#include <algorithm>
#include <cassert>

namespace toolkit {

RenderBox* MultiChildRenderBox::insertChild(std::unique_ptr<RenderBox> child, std::size_t index) {
  assert(child);
  RenderBox* raw = child.get();
  // An index past the end appends.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  // Adopted after insertion. Adoption sets the parent, attaches the child to this box's owner and
  // marks layout.
  adoptChild(*raw);
  return raw;
}

std::unique_ptr<RenderBox> MultiChildRenderBox::removeChild(RenderBox& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&child](const auto& c) { return c.get() == &child; });
  // A box that is not a child of this one yields nullptr and changes nothing.
  if (it == children_.end()) return nullptr;
  // Dropped while the list still owns it, so detach runs on a live box before ownership moves to
  // the caller.
  dropChild(child);
  std::unique_ptr<RenderBox> out = std::move(*it);
  children_.erase(it);
  return out;
}

void MultiChildRenderBox::reorderChildren(const std::vector<RenderBox*>& order) {
  assert(order.size() == children_.size() && "reorderChildren() needs every child once");
  bool same = true;
  // An unchanged order returns without marking layout.
  for (std::size_t i = 0; i < order.size() && same; ++i) same = children_[i].get() == order[i];
  if (same) return;
  std::vector<std::unique_ptr<RenderBox>> sorted;
  sorted.reserve(order.size());
  // Each wanted box is moved out of children_ into sorted in the requested order.
  for (RenderBox* wanted : order) {
    auto it = std::find_if(children_.begin(), children_.end(), [wanted](const auto& c) { return c.get() == wanted; });
    assert(it != children_.end());
    sorted.push_back(std::move(*it));
  }
  children_ = std::move(sorted);
  markNeedsLayout();
}

void MultiChildRenderBox::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  for (const auto& child : children_) visitor(*child);
}

}  // namespace toolkit
