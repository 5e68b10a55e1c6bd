/*
 * Animates theme changes: ImplicitValue blends from the previous ThemeData toward the new one, and
 * build provides a Theme at the current progress.
 */
#include "toolkit/animation/animated_theme.h"

#include "toolkit/animation/implicitly_animated.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

class AnimatedThemeState final : public ImplicitlyAnimatedState<AnimatedTheme> {
 protected:
  // The first call only records the data and returns false; later calls retarget from the current
  // progress.
  bool retarget(Retarget mode) override {
    if (mode == Retarget::initial) {
      theme_.start(view().data);
      return false;
    }
    return theme_.retarget(view().data, progress());
  }
  ViewRef build(BuildContext&) override { return Theme{.data = theme_.at(progress()), .child = view().child}; }

 private:
  ImplicitValue<ThemeData> theme_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AnimatedTheme::createState() const { return std::make_shared<AnimatedThemeState>(); }

}  // namespace toolkit
