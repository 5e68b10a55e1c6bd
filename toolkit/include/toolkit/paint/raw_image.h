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
  void updateRenderBox(BuildContext&, RenderBox& box) const {
    auto& b = static_cast<RenderImage&>(box);
    b.setImage(image);
    b.setSettings(settings);
  }
};

}  // namespace toolkit
