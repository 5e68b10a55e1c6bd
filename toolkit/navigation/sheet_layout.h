// The place of a bottom sheet in its route: as wide as the window (within
// the caller's constraints, centred), at most `maxHeightFactor` of its
// height, raised from below the bottom edge by `progress` (0: hidden,
// 1: fully shown). Only the sheet itself is hit.
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderSheetLayout final : public SingleChildRenderBox {
 public:
  RenderSheetLayout(double progress, double maxHeightFactor, std::optional<BoxConstraints> constraints)
      : progress_(progress), maxHeightFactor_(maxHeightFactor), constraints_(constraints) {}

  void setProgress(double progress);
  void setMaxHeightFactor(double factor);
  void setSheetConstraints(std::optional<BoxConstraints> constraints);

  // RenderBox:
  const char* debugName() const override { return "RenderSheetLayout"; }

 protected:
  void performLayout() override;

 private:
  void place();

  double progress_;
  double maxHeightFactor_;
  std::optional<BoxConstraints> constraints_;
};

struct SheetLayout : RenderView {
  double progress = 1;
  double maxHeightFactor = 1;
  std::optional<BoxConstraints> constraints;
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSheetLayout>(progress, maxHeightFactor, constraints);
  }
  void updateRenderBox(BuildContext&, RenderSheetLayout& box) const {
    box.setProgress(progress);
    box.setMaxHeightFactor(maxHeightFactor);
    box.setSheetConstraints(constraints);
  }
};

}  // namespace toolkit
