/*
 * A route that shows either a fixed Page or a builder's view, fading it with an ease-out curve
 * unless both transition durations are zero.
 */
#include "toolkit/navigation/page_route.h"

#include "toolkit/animation/curves.h"
#include "toolkit/paint/opacity.h"

namespace toolkit {

PageRoute::PageRoute(Builder builder, engine::Duration transitionDuration, RouteSettings settings)
    : ModalRoute(std::move(settings)), builder_(std::move(builder)), transitionDuration_(transitionDuration) {}

// The settings copy the page's name and arguments; durations and content then come from the page.
PageRoute::PageRoute(std::shared_ptr<const Page> page) : ModalRoute(RouteSettings{page->name, page->arguments}) {
  setPage(std::move(page));
}

engine::Duration PageRoute::transitionDuration() const {
  return page() ? page()->transitionDuration : transitionDuration_;
}

engine::Duration PageRoute::reverseTransitionDuration() const {
  // A page with no reverse duration of its own reverses in its forward duration.
  if (page()) return page()->reverseTransitionDuration.value_or(page()->transitionDuration);
  return transitionDuration_;
}

ViewRef PageRoute::buildPage(BuildContext& context) {
  // A page's child wins. The builder is used only for routes without a page, and a missing builder
  // gives an empty view.
  if (page()) return page()->child;
  return builder_ ? builder_(context) : ViewRef();
}

ViewRef PageRoute::buildTransitions(BuildContext&, Animation<double>& animation, ViewRef child) {
  // The shape of the tree stays the same for the route's whole life, so the
  // page keeps its state when the transition ends.
  if (transitionDuration() <= engine::Duration::zero() && reverseTransitionDuration() <= engine::Duration::zero()) {
    return child;
  }
  return Opacity{.opacity = Curves::easeOut.transform(animation.value()), .child = std::move(child)};
}

}  // namespace toolkit
