// toolkit::DialogRoute and toolkit::showDialog: content over a barrier,
// fading in and out, on the root navigator unless told otherwise. The
// content is usually a Dialog (the centred surface with its size limits).
//
//   std::optional<bool> sure = co_await showDialog<bool>(context, [](BuildContext& c) -> ViewRef {
//     return Dialog{.child = Confirm{.onYes = [&c] { Navigator::of(c).pop(true); }}};
//   });
//
// The result is what the content pops with; none when the user dismisses
// it (barrier tap or Escape, when `dismissible`).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"

namespace toolkit {

struct DialogOptions {
  // None: a barrier that blocks without dimming.
  std::optional<Color> barrierColor = kDefaultBarrierColor;
  Dismissible dismissible = Dismissible::yes;
  NavigatorScope navigator = NavigatorScope::root;
  engine::Duration transitionDuration = std::chrono::milliseconds(150);
  RouteSettings settings;
};

class DialogRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;

  DialogRoute(Builder builder, DialogOptions options);

  // ModalRoute:
  bool opaque() const override { return false; }
  std::optional<Color> barrierColor() const override;
  bool barrierDismissible() const override { return options_.dismissible == Dismissible::yes; }
  engine::Duration transitionDuration() const override { return options_.transitionDuration; }
  ViewRef buildPage(BuildContext& context) override;
  ViewRef buildTransitions(BuildContext& context, Animation<double>& animation, ViewRef child) override;

 private:
  Builder builder_;
  DialogOptions options_;
};

template <class T = std::any>
[[nodiscard]] engine::Future<std::optional<T>> showDialog(const BuildContext& context, DialogRoute::Builder builder,
                                                          DialogOptions options = {}) {
  NavigatorState& navigator = Navigator::of(context, options.navigator);
  return navigator.push<T>(std::make_shared<DialogRoute>(std::move(builder), std::move(options)));
}

}  // namespace toolkit
