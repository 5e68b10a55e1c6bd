/*
 * Animates every Container property of AnimatedContainer together. The first retarget starts each
 * value at the view's setting, and later ones retarget each from the current progress, reporting
 * whether any changed. The transform is kept apart as a from/to pair because it blends entry by
 * entry. Build samples everything at one progress, clamps padding, margin and sizes at zero, and
 * copies the fields that are not animated.
 */
#include "toolkit/animation/animated_container.h"

#include <algorithm>

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/paint/container.h"

namespace toolkit {

namespace {

// A transform blends entry by entry (fine for the moves and scales it is
// used for).
Matrix lerpMatrix(const Matrix& a, const Matrix& b, double t) {
  return Matrix{lerp(a.a, b.a, t), lerp(a.b, b.b, t),   lerp(a.c, b.c, t),
                lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
}

class AnimatedContainerState final : public ImplicitlyAnimatedState<AnimatedContainer> {
 protected:
  bool retarget(Retarget mode) override {
    const AnimatedContainer& v = view();
    if (mode == Retarget::initial) {
      alignment_.start(v.alignment);
      padding_.start(v.padding);
      color_.start(v.color);
      decoration_.start(v.decoration);
      width_.start(v.width);
      height_.start(v.height);
      constraints_.start(v.constraints);
      margin_.start(v.margin);
      transformFrom_ = v.transform;
      transformTo_ = v.transform;
      return false;
    }
    const double t = progress();
    bool changed = false;
    // Each retarget call comes before the ||, so every value is updated even once changed is
    // already true.
    changed = alignment_.retarget(v.alignment, t) || changed;
    changed = padding_.retarget(v.padding, t) || changed;
    changed = color_.retarget(v.color, t) || changed;
    changed = decoration_.retarget(v.decoration, t) || changed;
    changed = width_.retarget(v.width, t) || changed;
    changed = height_.retarget(v.height, t) || changed;
    changed = constraints_.retarget(v.constraints, t) || changed;
    changed = margin_.retarget(v.margin, t) || changed;
    // A new target restarts from the transform shown now, so a change mid-way does not jump.
    // Halfway from A to B, a switch to C blends from the A/B midpoint to C.
    if (v.transform != transformTo_) {
      transformFrom_ = transformAt(t);
      transformTo_ = v.transform;
      changed = true;
    }
    return changed;
  }

  ViewRef build(BuildContext&) override {
    const AnimatedContainer& v = view();
    const double t = progress();
    // A curve may overshoot below zero, so insets and lengths are clamped to keep the Container
    // from a negative size; an absent value stays absent.
    auto clampInsets = [](std::optional<EdgeInsets> e) {
      return e ? std::optional<EdgeInsets>(e->clampedToPositive()) : std::nullopt;
    };
    auto clampLength = [](std::optional<double> d) { return d ? std::optional<double>(std::max(0.0, *d)) : d; };
    return Container{.alignment = alignment_.at(t),
                     .padding = clampInsets(padding_.at(t)),
                     .color = color_.at(t),
                     .decoration = decoration_.at(t),
                     .width = clampLength(width_.at(t)),
                     .height = clampLength(height_.at(t)),
                     .constraints = constraints_.at(t),
                     .margin = clampInsets(margin_.at(t)),
                     .transform = transformAt(t),
                     .transformAlignment = v.transformAlignment,
                     .clipBehavior = v.clipBehavior,
                     .child = v.child};
  }

 private:
  std::optional<Matrix> transformAt(double t) const {
    // Only when both ends exist can they blend. Otherwise the value switches at the midpoint: t
    // 0.4 keeps the old one, t 0.6 takes the new one, whether absent or not.
    if (transformFrom_ && transformTo_) return lerpMatrix(*transformFrom_, *transformTo_, t);
    return t < 0.5 ? transformFrom_ : transformTo_;
  }

  ImplicitValue<std::optional<Alignment>> alignment_;
  ImplicitValue<std::optional<EdgeInsets>> padding_;
  ImplicitValue<std::optional<Color>> color_;
  ImplicitValue<std::optional<BoxDecoration>> decoration_;
  ImplicitValue<std::optional<double>> width_;
  ImplicitValue<std::optional<double>> height_;
  ImplicitValue<std::optional<BoxConstraints>> constraints_;
  ImplicitValue<std::optional<EdgeInsets>> margin_;
  std::optional<Matrix> transformFrom_;
  std::optional<Matrix> transformTo_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedContainer::createState() const {
  return std::make_shared<AnimatedContainerState>();
}

}  // namespace toolkit
