// toolkit::RenderPositionedBox: places its child at an alignment inside
// itself. It is as large as allowed, or, with a width/height factor (or
// unbounded constraints), the child's size times the factor.
#pragma once

#include <optional>

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderPositionedBox final : public SingleChildRenderBox {
 public:
  RenderPositionedBox(Alignment alignment, std::optional<double> widthFactor, std::optional<double> heightFactor)
      : alignment_(alignment), widthFactor_(widthFactor), heightFactor_(heightFactor) {}

  void setAlignment(Alignment alignment);
  void setWidthFactor(std::optional<double> factor);
  void setHeightFactor(std::optional<double> factor);
  Alignment alignment() const { return alignment_; }

  const char* debugName() const override { return "RenderPositionedBox"; }

 protected:
  void performLayout() override;

 private:
  Alignment alignment_;
  std::optional<double> widthFactor_;
  std::optional<double> heightFactor_;
};

}  // namespace toolkit
