/*
 * Animates the inherited text style toward each new style of the view, starting at its first style
 * and retargeting from the current progress when it changes. Build passes the sampled style on,
 * with the view's alignment, wrapping, overflow and line limit unchanged.
 */
#include "toolkit/animation/animated_default_text_style.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/theme/default_text_style.h"

namespace toolkit {

namespace {

class AnimatedDefaultTextStyleState final : public ImplicitlyAnimatedState<AnimatedDefaultTextStyle> {
 protected:
  bool retarget(Retarget mode) override {
    if (mode == Retarget::initial) {
      style_.start(view().style);
      return false;
    }
    // True only when the style's target moved.
    return style_.retarget(view().style, progress());
  }
  ViewRef build(BuildContext&) override {
    const AnimatedDefaultTextStyle& v = view();
    return DefaultTextStyle{.style = style_.at(progress()),
                            .textAlign = v.textAlign,
                            .softWrap = v.softWrap,
                            .overflow = v.overflow,
                            .maxLines = v.maxLines,
                            .child = v.child};
  }

 private:
  ImplicitValue<TextStyle> style_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedDefaultTextStyle::createState() const {
  return std::make_shared<AnimatedDefaultTextStyleState>();
}

}  // namespace toolkit
