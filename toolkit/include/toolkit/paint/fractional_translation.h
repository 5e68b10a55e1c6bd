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
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderFractionalTranslation>(translation);
  }
  void updateRenderBox(BuildContext&, RenderFractionalTranslation& box) const { box.setTranslation(translation); }
};

}  // namespace toolkit
