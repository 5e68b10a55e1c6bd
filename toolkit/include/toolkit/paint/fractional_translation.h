// toolkit::FractionalTranslation: its child moved by a fraction of its size
// (see RenderFractionalTranslation); SlideTransition animates it.
//
//   FractionalTranslation{.translation = {0, 0.1}, .child = card}
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_fractional_translation.h"

namespace toolkit {

struct FractionalTranslation : RenderView {
  Offset translation;
  // The move rounded to whole device pixels at this ratio (0: as given).
  double pixelRatio = 0;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    auto box = std::make_unique<RenderFractionalTranslation>(translation);
    box->setPixelRatio(pixelRatio);
    return box;
  }
  void updateRenderBox(BuildContext&, RenderFractionalTranslation& box) const {
    box.setTranslation(translation);
    box.setPixelRatio(pixelRatio);
  }
};

}  // namespace toolkit
