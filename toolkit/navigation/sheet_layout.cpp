/*
 * Places a bottom sheet in its route. performLayout gives the box the biggest size its constraints
 * allow, lays out the sheet, and then calls place(). place() sets the sheet's offset from progress
 * and pixel ratio. The setters for progress and pixel ratio only re-place and repaint, while those
 * for the height factor and the constraints ask for a new layout.
 */
#include "sheet_layout.h"

#include <algorithm>

#include "toolkit/paint/device_pixels.h"

namespace toolkit {

void RenderSheetLayout::setProgress(double progress) {
  if (progress_ == progress) return;
  progress_ = progress;
  // Only the sheet's place changes: no layout of the sheet itself.
  place();
  markNeedsPaint();
}

void RenderSheetLayout::setPixelRatio(double pixelRatio) {
  if (pixelRatio_ == pixelRatio) return;
  pixelRatio_ = pixelRatio;
  place();
  markNeedsPaint();
}

void RenderSheetLayout::setMaxHeightFactor(double factor) {
  if (maxHeightFactor_ == factor) return;
  maxHeightFactor_ = factor;
  markNeedsLayout();
}

void RenderSheetLayout::setSheetConstraints(std::optional<BoxConstraints> constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  markNeedsLayout();
}

void RenderSheetLayout::performLayout() {
  const Size size = constraints().biggest();
  setSize(size);
  RenderBox* sheet = child();
  if (!sheet) return;
  BoxConstraints inner{.minWidth = size.width,
                       .maxWidth = size.width,
                       .minHeight = 0,
                       .maxHeight = size.height * std::clamp(maxHeightFactor_, 0.0, 1.0)};
  // Enforcing the caller's constraints onto the full-width ones lets them narrow the sheet, which
  // place() then centres.
  if (constraints_) inner = inner.enforce(*constraints_);
  sheet->layout(inner, ParentUsesSize::yes);
  place();
}

void RenderSheetLayout::place() {
  RenderBox* sheet = child();
  // With no sizes yet there is nothing to place by; performLayout calls place() again once the
  // sheet is laid out.
  if (!sheet || !sheet->hasSize() || !hasSize()) return;
  const double progress = std::clamp(progress_, 0.0, 1.0);
  const double shown = sheet->size().height * progress;
  // Example: a 300-high sheet at progress 0.5 shows 150, and its top is rounded to device pixels;
  // at progress 0 or 1, moving is 0, so the top is used as it falls.
  const double moving = progress > 0 && progress < 1 ? pixelRatio_ : 0;
  sheet->parentData()->offset = {(size().width - sheet->size().width) / 2,
                                 onDevicePixels(size().height - shown, moving)};
}

}  // namespace toolkit
