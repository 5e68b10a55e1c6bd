/*
 * Animates a Positioned's four edges and its width and height, each an optional that may be
 * absent. The six targets sit in one array in the same order as edges_, so index i always pairs a
 * view field with its animated value. Build reads them back in that order.
 */
#include "toolkit/animation/animated_positioned.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/layout/stack.h"

namespace toolkit {

namespace {

class AnimatedPositionedState final : public ImplicitlyAnimatedState<AnimatedPositioned> {
 protected:
  bool retarget(Retarget mode) override {
    const AnimatedPositioned& v = view();
    const std::optional<double>* targets[] = {&v.left, &v.top, &v.right, &v.bottom, &v.width, &v.height};
    if (mode == Retarget::initial) {
      for (int i = 0; i < 6; ++i) edges_[i].start(*targets[i]);
      return false;
    }
    const double t = progress();
    bool changed = false;
    // Each retarget runs before the ||, so every edge is updated.
    for (int i = 0; i < 6; ++i) changed = edges_[i].retarget(*targets[i], t) || changed;
    return changed;
  }
  ViewRef build(BuildContext&) override {
    const double t = progress();
    return Positioned{.left = edges_[0].at(t),
                      .top = edges_[1].at(t),
                      .right = edges_[2].at(t),
                      .bottom = edges_[3].at(t),
                      .width = edges_[4].at(t),
                      .height = edges_[5].at(t),
                      .child = view().child};
  }

 private:
  ImplicitValue<std::optional<double>> edges_[6];
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedPositioned::createState() const {
  return std::make_shared<AnimatedPositionedState>();
}

}  // namespace toolkit
