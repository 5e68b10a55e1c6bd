/*
 * Shows a built view as a modal route: the builder's result sits inside a safe area and fades in
 * and out with an ease-out curve.
 */
#include "toolkit/navigation/dialog_route.h"

#include "toolkit/animation/curves.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/paint/opacity.h"

namespace toolkit {

DialogRoute::DialogRoute(Builder builder, DialogOptions options)
    : ModalRoute(options.settings), builder_(std::move(builder)), options_(std::move(options)) {}

// With no color set, the barrier is transparent but still present, so the route still gets a
// barrier entry, traps focus and is read as a dialog.
std::optional<Color> DialogRoute::barrierColor() const { return options_.barrierColor.value_or(Color::transparent()); }

ViewRef DialogRoute::buildPage(BuildContext& context) {
  return SafeArea{.child = builder_ ? builder_(context) : ViewRef()};
}

ViewRef DialogRoute::buildTransitions(BuildContext&, Animation<double>& animation, ViewRef child) {
  return Opacity{.opacity = Curves::easeOut.transform(animation.value()), .child = std::move(child)};
}

}  // namespace toolkit
