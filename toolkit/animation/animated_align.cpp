/*
 * Animates an Align's alignment and size factors toward each new value of the view. The first
 * retarget starts each value at the view's setting. Later retargets move each from the current
 * progress and report whether any target changed, and build samples all three at one progress.
 */
#include "toolkit/animation/animated_align.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/layout/align.h"

namespace toolkit {

namespace {

class AnimatedAlignState final : public ImplicitlyAnimatedState<AnimatedAlign> {
 protected:
  bool retarget(Retarget mode) override {
    const AnimatedAlign& v = view();
    if (mode == Retarget::initial) {
      alignment_.start(v.alignment);
      widthFactor_.start(v.widthFactor);
      heightFactor_.start(v.heightFactor);
      return false;
    }
    const double t = progress();
    bool changed = alignment_.retarget(v.alignment, t);
    // Each retarget call comes before the ||, so no value is skipped once an earlier one has
    // changed.
    changed = widthFactor_.retarget(v.widthFactor, t) || changed;
    changed = heightFactor_.retarget(v.heightFactor, t) || changed;
    return changed;
  }
  ViewRef build(BuildContext&) override {
    const double t = progress();
    return Align{.alignment = alignment_.at(t),
                 .widthFactor = widthFactor_.at(t),
                 .heightFactor = heightFactor_.at(t),
                 .child = view().child};
  }

 private:
  ImplicitValue<Alignment> alignment_;
  ImplicitValue<std::optional<double>> widthFactor_;
  ImplicitValue<std::optional<double>> heightFactor_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedAlign::createState() const { return std::make_shared<AnimatedAlignState>(); }

}  // namespace toolkit
