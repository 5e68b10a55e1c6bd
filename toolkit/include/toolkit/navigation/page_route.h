// toolkit::PageRoute: a full page over the routes below (opaque once it has
// entered), fading in and out.
//
//   navigator.push<bool>(PageRoute::make([](BuildContext&) -> ViewRef { return Details{}; }));
//
// A navigator built from pages makes one PageRoute per Page; a later page
// with the same key updates it (its child is built again).
#pragma once

#include <functional>
#include <memory>

#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/page.h"

namespace toolkit {

class PageRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;

  // A route pushed from code.
  PageRoute(Builder builder, engine::Duration transitionDuration, RouteSettings settings);
  // The route of `page`.
  explicit PageRoute(std::shared_ptr<const Page> page);

  [[nodiscard]] static std::shared_ptr<PageRoute> make(Builder builder,
                                                       engine::Duration transitionDuration = kPageTransitionDuration,
                                                       RouteSettings settings = {}) {
    return std::make_shared<PageRoute>(std::move(builder), transitionDuration, std::move(settings));
  }

  // ModalRoute:
  bool opaque() const override { return true; }
  engine::Duration transitionDuration() const override;
  engine::Duration reverseTransitionDuration() const override;
  ViewRef buildPage(BuildContext& context) override;
  ViewRef buildTransitions(BuildContext& context, Animation<double>& animation, ViewRef child) override;

 private:
  Builder builder_;
  engine::Duration transitionDuration_{};
};

}  // namespace toolkit
