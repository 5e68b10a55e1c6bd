// toolkit::RenderTheater: the overlay's box. Every child fills it; the
// first `skipCount` children (hidden by an opaque entry above) are laid
// out but neither painted nor hit.
#pragma once

#include <cstddef>

#include "toolkit/layout/multi_child_render_box.h"

namespace toolkit {

class RenderTheater final : public MultiChildRenderBox {
 public:
  explicit RenderTheater(std::size_t skipCount) : skipCount_(skipCount) {}

  void setSkipCount(std::size_t count);
  std::size_t skipCount() const { return skipCount_; }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  // Only the entries painted: the hidden ones are not read either.
  void visitChildrenForSemantics(const std::function<void(RenderBox&)>& visitor) const override;
  const char* debugName() const override { return "RenderTheater"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  std::size_t skipCount_;
};

}  // namespace toolkit
