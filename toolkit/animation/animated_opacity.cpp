/*
 * Animates opacity toward each new value of the view. The first retarget starts at it, later ones
 * retarget from the current progress, and build wraps the child in an Opacity sampled at that
 * progress.
 */
#include "toolkit/animation/animated_opacity.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/paint/opacity.h"

namespace toolkit {

namespace {

class AnimatedOpacityState final : public ImplicitlyAnimatedState<AnimatedOpacity> {
 protected:
  bool retarget(Retarget mode) override {
    if (mode == Retarget::initial) {
      opacity_.start(view().opacity);
      return false;
    }
    return opacity_.retarget(view().opacity, progress());
  }
  ViewRef build(BuildContext&) override { return Opacity{.opacity = opacity_.at(progress()), .child = view().child}; }

 private:
  ImplicitValue<double> opacity_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedOpacity::createState() const { return std::make_shared<AnimatedOpacityState>(); }

}  // namespace toolkit
