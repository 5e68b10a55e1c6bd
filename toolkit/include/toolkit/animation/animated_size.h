// toolkit::AnimatedSize: follows its child's size, animating each change
// (see RenderAnimatedSize).
//
//   AnimatedSize{.duration = 350ms, .curve = Curves::easeOutCubic,
//                .alignment = Alignment::bottomCenter(), .child = panel}
#pragma once

#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/animation/render_animated_size.h"
#include "toolkit/core/render_view.h"

namespace toolkit {

struct AnimatedSize : RenderView {
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  Alignment alignment = Alignment::center();
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderAnimatedSize>(duration, curve, alignment);
  }
  void updateRenderBox(BuildContext&, RenderAnimatedSize& box) const {
    box.setDuration(duration);
    box.setCurve(curve);
    box.setAlignment(alignment);
  }
};

}  // namespace toolkit
