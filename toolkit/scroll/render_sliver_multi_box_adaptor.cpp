/*
 * Keeps the sliver's box children keyed by item index, each owning its RenderBox, and gives
 * subclasses the helpers their layouts are built from. Children are created and removed through
 * the manager inside invokeLayoutCallback; ensureChild and removeChildAt are the paths that ask
 * for this. Each child's position along the scroll axis lives in its SliverItemParentData as a
 * layout offset. placeChildren turns these offsets into paint offsets against the current scroll
 * offset. setChildrenGeometry turns the laid-out span into this sliver's geometry.
 */
#include "toolkit/scroll/render_sliver_multi_box_adaptor.h"

#include <cassert>

#include "toolkit/paint/painting_context.h"

namespace toolkit {

std::unique_ptr<ParentData> RenderSliverMultiBoxAdaptor::createChildParentData() const {
  return std::make_unique<SliverItemParentData>();
}

// The reference is taken before the move, since the unique_ptr is empty afterwards and adoptChild
// still needs the box.
void RenderSliverMultiBoxAdaptor::insertChild(int index, std::unique_ptr<RenderBox> child) {
  assert(child);
  assert(!children_.count(index) && "two children at one index");
  RenderBox& raw = *child;
  children_[index] = std::move(child);
  adoptChild(raw);
}

// Searches by identity, not by index, and hands ownership back to the caller; a box that is not a
// child gives nullptr and leaves the map unchanged.
std::unique_ptr<RenderBox> RenderSliverMultiBoxAdaptor::removeChild(RenderBox& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->second.get() != &child) continue;
    std::unique_ptr<RenderBox> out = std::move(it->second);
    children_.erase(it);
    dropChild(*out);
    return out;
  }
  return nullptr;
}

// Builds a fresh map instead of renaming keys in place, so moves may swap or shift indices: with
// {3:A, 4:B}, the moves (A,4) and (B,5) give {4:A, 5:B} without A ever colliding with B at 4.
// Every current child must appear in the moves exactly once.
void RenderSliverMultiBoxAdaptor::reindex(const std::vector<std::pair<RenderBox*, int>>& moves) {
  Children next;
  for (const auto& [box, index] : moves) {
    // An init-capture: clang 14 cannot capture a structured binding by name.
    auto it =
        std::find_if(children_.begin(), children_.end(), [box = box](const auto& e) { return e.second.get() == box; });
    assert(it != children_.end() && "reindex() of a box that is not a child");
    assert(!next.count(index) && "reindex() puts two children at one index");
    next[index] = std::move(it->second);
    children_.erase(it);
  }
  assert(children_.empty() && "reindex() needs every child");
  children_ = std::move(next);
  markNeedsLayout();
}

RenderBox* RenderSliverMultiBoxAdaptor::childAt(int index) const {
  auto it = children_.find(index);
  return it == children_.end() ? nullptr : it->second.get();
}

std::optional<int> RenderSliverMultiBoxAdaptor::indexOf(const RenderBox& child) const {
  for (const auto& [index, box] : children_) {
    if (box.get() == &child) return index;
  }
  return std::nullopt;
}

std::vector<int> RenderSliverMultiBoxAdaptor::childIndices() const {
  std::vector<int> out;
  out.reserve(children_.size());
  for (const auto& entry : children_) out.push_back(entry.first);
  return out;
}

double RenderSliverMultiBoxAdaptor::childScrollOffset(const RenderBox& child) const { return layoutOffsetOf(child); }

void RenderSliverMultiBoxAdaptor::visitChildren(const std::function<void(RenderBox&)>& visitor) const {
  for (const auto& entry : children_) visitor(*entry.second);
}

void RenderSliverMultiBoxAdaptor::paint(PaintingContext& context, Offset offset) {
  // Children in the cache area are laid out but not visible: skip them.
  const SliverConstraints& c = sliverConstraints();
  const double visibleStart = c.scrollOffset;
  const double visibleEnd = c.scrollOffset + geometry().paintExtent;
  for (const auto& [index, child] : children_) {
    const double start = layoutOffsetOf(*child);
    // Keeps only children overlapping [scrollOffset, scrollOffset + paintExtent): with scroll
    // offset 100 and paint extent 500, a child at 40 of extent 60 ends at 100 and is skipped,
    // while one at 590 is drawn.
    if (start >= visibleEnd || start + childMainExtent(*child) <= visibleStart) continue;
    context.paintChild(*child, offset + child->parentData()->offset);
  }
}

// With no manager the count is 0, not unknown, so a list lays itself out as empty instead of
// probing for children.
std::optional<int> RenderSliverMultiBoxAdaptor::managerChildCount() const {
  return manager_ ? manager_->childCount() : std::optional<int>(0);
}

// An existing child is returned without consulting the manager; a negative index never creates
// one. The result is looked up again after createChild, so it is nullptr whenever the manager
// reports failure.
RenderBox* RenderSliverMultiBoxAdaptor::ensureChild(int index) {
  if (RenderBox* existing = childAt(index)) return existing;
  if (!manager_ || index < 0) return nullptr;
  bool made = false;
  invokeLayoutCallback([&] { made = manager_->createChild(index); });
  return made ? childAt(index) : nullptr;
}

// Does nothing when there is no manager or no child at the index; the removal itself is left to
// the manager.
void RenderSliverMultiBoxAdaptor::removeChildAt(int index) {
  if (!manager_ || !children_.count(index)) return;
  invokeLayoutCallback([&] { manager_->removeChild(index); });
}

// Indices are collected first because removing a child changes children_ during the walk. Any
// index is either below 0 or above -1, so keepOnly(0, -1) drops every child.
void RenderSliverMultiBoxAdaptor::keepOnly(int first, int last) {
  std::vector<int> drop;
  for (const auto& entry : children_) {
    if (entry.first < first || entry.first > last) drop.push_back(entry.first);
  }
  for (int index : drop) removeChildAt(index);
}

// The cast relies on each child carrying the SliverItemParentData that createChildParentData
// makes.
double RenderSliverMultiBoxAdaptor::layoutOffsetOf(const RenderBox& child) {
  return static_cast<const SliverItemParentData&>(*child.parentData()).layoutOffset;
}

void RenderSliverMultiBoxAdaptor::setLayoutOffset(RenderBox& child, double offset) {
  static_cast<SliverItemParentData&>(*child.parentData()).layoutOffset = offset;
}

// Paint, layout and hit-test extents all equal the visible share of [leading, trailing], while
// maxPaintExtent is the full scroll extent.
void RenderSliverMultiBoxAdaptor::setChildrenGeometry(double leading, double trailing, double scrollExtent) {
  const SliverConstraints& c = sliverConstraints();
  SliverGeometry g;
  g.scrollExtent = scrollExtent;
  g.paintExtent = calculatePaintOffset(leading, trailing);
  g.layoutExtent = g.paintExtent;
  g.cacheExtent = calculateCacheOffset(leading, trailing);
  g.maxPaintExtent = scrollExtent;
  g.hitTestExtent = g.paintExtent;
  g.hasVisualOverflow = trailing > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

// The main-axis position is the layout offset less the scroll offset: a child laid out at 300 with
// scroll offset 250 goes to 50; without crossOf the cross position is 0.
void RenderSliverMultiBoxAdaptor::placeChildren(const std::function<double(int, const RenderBox&)>& crossOf) {
  const double scrollOffset = sliverConstraints().scrollOffset;
  for (const auto& [index, child] : children_) {
    const double cross = crossOf ? crossOf(index, *child) : 0;
    child->parentData()->offset = mainCross(layoutOffsetOf(*child) - scrollOffset, cross);
  }
}

}  // namespace toolkit
