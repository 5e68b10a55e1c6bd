// toolkit::SingleChildRenderBox: a box with at most one child, which it owns.
//
// By default it behaves as a proxy: the child gets the same constraints, the
// box takes the child's size (the smallest allowed size without a child) and
// the child sits at its top-left corner. Subclasses override what differs.
#pragma once

#include <memory>

#include "toolkit/layout/render_box.h"

namespace toolkit {

class SingleChildRenderBox : public RenderBox {
 public:
  RenderBox* child() const { return child_.get(); }
  // Replaces the child (the old one is destroyed); returns the new one.
  RenderBox* setChild(std::unique_ptr<RenderBox> child);
  // Removes the child and hands it over.
  [[nodiscard]] std::unique_ptr<RenderBox> takeChild();

  // RenderBox:
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;
  const char* debugName() const override { return "SingleChildRenderBox"; }

 protected:
  // RenderBox:
  void performLayout() override;

 private:
  std::unique_ptr<RenderBox> child_;
};

}  // namespace toolkit
