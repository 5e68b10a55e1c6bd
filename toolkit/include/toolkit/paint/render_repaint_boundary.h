// toolkit::RenderRepaintBoundary: records its subtree's painting on its own,
// so a change inside repaints only it and a change outside replays it. It
// can also render itself to an image at any pixel ratio (a share card).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderRepaintBoundary final : public SingleChildRenderBox {
 public:
  // The subtree as it is painted now, at `pixelRatio` device pixels per
  // logical pixel, on a transparent ground. Needs a laid-out box.
  [[nodiscard]] engine::Image toImage(double pixelRatio = 1);
  [[nodiscard]] std::vector<std::uint8_t> toPng(double pixelRatio = 1);
  // How many times it recorded its painting (for tests).
  int paintCount() const { return paintCount_; }

  bool isRepaintBoundary() const override { return true; }
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderRepaintBoundary"; }

 private:
  engine::Picture currentPicture();
  int paintCount_ = 0;
};

}  // namespace toolkit
