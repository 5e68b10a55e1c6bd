/*
 * Animates padding toward each new value of the view. It starts at the first value, retargets from
 * the current progress when the value changes, and build applies the sampled insets around the
 * child.
 */
#include "toolkit/animation/animated_padding.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/layout/padding.h"

namespace toolkit {

namespace {

class AnimatedPaddingState final : public ImplicitlyAnimatedState<AnimatedPadding> {
 protected:
  bool retarget(Retarget mode) override {
    if (mode == Retarget::initial) {
      padding_.start(view().padding);
      return false;
    }
    return padding_.retarget(view().padding, progress());
  }
  ViewRef build(BuildContext&) override {
    // A curve may overshoot below zero; padding cannot be negative.
    return Padding{.padding = padding_.at(progress()).clampedToPositive(), .child = view().child};
  }

 private:
  ImplicitValue<EdgeInsets> padding_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedPadding::createState() const { return std::make_shared<AnimatedPaddingState>(); }

}  // namespace toolkit
