// toolkit::RawImage: decoded pixels in a box (see RenderImage). Image views
// load and decode; this only draws.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_image.h"

namespace toolkit {

struct RawImage : RenderView {
  engine::Image image;
  ImageSettings settings;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderImage>(image, settings);
  }
  void updateRenderBox(BuildContext&, RenderImage& box) const {
    box.setImage(image);
    box.setSettings(settings);
  }
};

}  // namespace toolkit
