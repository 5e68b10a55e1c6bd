// toolkit::RenderSliverMultiBoxAdaptor: the base of lazy slivers (lists,
// grids, pages): children are boxes kept by index, made on demand while the
// sliver lays out and dropped once they leave the visible and cache area.
//
// The children come from a SliverChildManager (the sliver's node), which
// builds the view of an index and hands its box back through insertChild.
// Each child's parent data keeps its scroll offset within the sliver.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/layout/parent_data.h"
#include "toolkit/scroll/render_sliver.h"

namespace toolkit {

class SliverChildManager {
 public:
  // The number of children; none when the list ends where the builder first
  // gives nothing.
  virtual std::optional<int> childCount() const = 0;
  // Builds the child at `index`, whose box arrives through insertChild();
  // false when there is no such child.
  virtual bool createChild(int index) = 0;
  // Removes the child at `index` (its box leaves through removeChild()).
  virtual void removeChild(int index) = 0;

 protected:
  ~SliverChildManager() = default;
};

struct SliverItemParentData : ParentData {
  // The child's leading edge as a scroll offset within the sliver.
  double layoutOffset = 0;
};

class RenderSliverMultiBoxAdaptor : public RenderSliver {
 public:
  // Not owned; null detaches.
  void setChildManager(SliverChildManager* manager) { manager_ = manager; }

  // --- the manager's side --------------------------------------------------
  void insertChild(int index, std::unique_ptr<RenderBox> child);
  // Takes `child` out; null when it is not a child.
  std::unique_ptr<RenderBox> removeChild(RenderBox& child);
  // Gives children new indices (keyed children that moved); `moves` maps a
  // child box to its new index, and every child must be in it.
  void reindex(const std::vector<std::pair<RenderBox*, int>>& moves);

  RenderBox* childAt(int index) const;
  std::optional<int> indexOf(const RenderBox& child) const;
  std::size_t childCount() const { return children_.size(); }
  // The indices of the children, in order.
  std::vector<int> childIndices() const;

  double childScrollOffset(const RenderBox& child) const override;

  // RenderBox:
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  using Children = std::map<int, std::unique_ptr<RenderBox>>;
  const Children& children() const { return children_; }
  SliverChildManager* manager() const { return manager_; }
  std::optional<int> managerChildCount() const;

  // The child at `index`, made when missing; null when there is none.
  RenderBox* ensureChild(int index);
  // Drops every child whose index is outside [first, last].
  void keepOnly(int first, int last);
  void removeChildAt(int index);
  static double layoutOffsetOf(const RenderBox& child);
  static void setLayoutOffset(RenderBox& child, double offset);
  // Places each child at its layout offset relative to the sliver's paint
  // origin (cross offset from `crossOf`, default 0).
  void placeChildren(const std::function<double(int index, const RenderBox&)>& crossOf = nullptr);
  double childMainExtent(const RenderBox& child) const { return mainExtentOf(child.size()); }
  // The geometry of children laid out from `leading` to `trailing` in a
  // sliver `scrollExtent` long.
  void setChildrenGeometry(double leading, double trailing, double scrollExtent);

  // RenderBox:
  std::unique_ptr<ParentData> createChildParentData() const override;

 private:
  SliverChildManager* manager_ = nullptr;
  Children children_;
};

}  // namespace toolkit
