// The place of a bottom sheet in its route: as wide as the window (within
// the caller's constraints, centred), at most `maxHeightFactor` of its
// height, raised from below the bottom edge by `progress` (0: hidden,
// 1: fully shown). Only the sheet itself is hit. While it moves (between
// hidden and shown) it stands on whole device pixels at `pixelRatio` (0:
// as it falls), so each frame moves its last pixels rather than drawing it
// at a new fraction of a pixel; shown, it stands exactly at the foot.
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderSheetLayout final : public SingleChildRenderBox {
 public:
  RenderSheetLayout(double progress, double maxHeightFactor, std::optional<BoxConstraints> constraints,
                    double pixelRatio)
      : progress_(progress), maxHeightFactor_(maxHeightFactor), constraints_(constraints), pixelRatio_(pixelRatio) {}

  void setProgress(double progress);
  void setPixelRatio(double pixelRatio);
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
  double pixelRatio_;
};

struct SheetLayout : RenderView {
  double progress = 1;
  double maxHeightFactor = 1;
  std::optional<BoxConstraints> constraints;
  double pixelRatio = 0;
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSheetLayout>(progress, maxHeightFactor, constraints, pixelRatio);
  }
  void updateRenderBox(BuildContext&, RenderSheetLayout& box) const {
    box.setProgress(progress);
    box.setPixelRatio(pixelRatio);
    box.setMaxHeightFactor(maxHeightFactor);
    box.setSheetConstraints(constraints);
  }
};

}  // namespace toolkit
