// toolkit::MultiChildRenderBox: a box with a list of children it owns, in
// paint order (the last one is painted on top and hit first).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/layout/render_box.h"

namespace toolkit {

class MultiChildRenderBox : public RenderBox {
 public:
  std::size_t childCount() const { return children_.size(); }
  RenderBox& childAt(std::size_t index) const { return *children_[index]; }
  // Inserts at `index` (clamped to the end); returns the child.
  RenderBox* insertChild(std::unique_ptr<RenderBox> child, std::size_t index);
  // Removes `child` and hands it over; null when it is not a child.
  [[nodiscard]] std::unique_ptr<RenderBox> removeChild(RenderBox& child);
  // Puts the children in `order`, a permutation of the current children.
  void reorderChildren(const std::vector<RenderBox*>& order);

  // RenderBox:
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;

 private:
  std::vector<std::unique_ptr<RenderBox>> children_;
};

}  // namespace toolkit
