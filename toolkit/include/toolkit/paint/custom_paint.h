// toolkit::CustomPaint: a box painted by CustomPainters.
//
//   CustomPaint{.painter = std::make_shared<WavePainter>(samples), .size = {200, 40}}
#pragma once

#include <memory>

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_custom_paint.h"

namespace toolkit {

struct CustomPaint : RenderView {
  std::shared_ptr<const CustomPainter> painter;
  std::shared_ptr<const CustomPainter> foregroundPainter;
  // The size without a child (within the constraints).
  Size size;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderCustomPaint>(painter, foregroundPainter, size);
  }
  void updateRenderBox(BuildContext&, RenderCustomPaint& box) const {
    box.setPainter(painter);
    box.setForegroundPainter(foregroundPainter);
    box.setPreferredSize(size);
  }
};

}  // namespace toolkit
