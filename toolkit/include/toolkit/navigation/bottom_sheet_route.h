// toolkit::ModalBottomSheetRoute and toolkit::showModalBottomSheet: a sheet
// that slides up from the bottom over a barrier, on the nearest navigator
// unless told otherwise.
//
//   auto choice = co_await showModalBottomSheet<std::string>(context,
//       [](BuildContext& c) -> ViewRef { return Options{}; },
//       {.scrollControl = ScrollControl::yes, .maxHeightFactor = 0.85});
//
// Height: the sheet sizes to its content, up to 9/16 of the window, or the
// whole window when scroll-controlled (`maxHeightFactor` overrides both).
// It closes with a value when its content pops one, with none when the
// user drags it down, taps the barrier or presses Escape (the last two
// when `dismissible`).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/layout/box_constraints.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"

namespace toolkit {

enum class ScrollControl { no, yes };

struct BottomSheetOptions {
  // Default: the theme's surface; transparent for content with its own.
  std::optional<Color> backgroundColor;
  double elevation = 1;
  BorderRadius borderRadius{.topLeft = Radius::circular(28), .topRight = Radius::circular(28)};
  Clip clipBehavior = Clip::none;
  ScrollControl scrollControl = ScrollControl::no;
  // The largest share of the window's height the sheet may take.
  std::optional<double> maxHeightFactor;
  // Further limits (a largest width: the sheet is centred).
  std::optional<BoxConstraints> constraints;
  // None: a barrier that blocks without dimming.
  std::optional<Color> barrierColor = kDefaultBarrierColor;
  Dismissible dismissible = Dismissible::yes;
  SheetDrag drag = SheetDrag::enabled;
  NavigatorScope navigator = NavigatorScope::nearest;
  engine::Duration transitionDuration = std::chrono::milliseconds(250);
  engine::Duration reverseTransitionDuration = std::chrono::milliseconds(200);
  RouteSettings settings;
};

class ModalBottomSheetRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;

  ModalBottomSheetRoute(Builder builder, BottomSheetOptions options);

  double maxHeightFactor() const;

  // ModalRoute:
  bool opaque() const override { return false; }
  std::optional<Color> barrierColor() const override;
  bool barrierDismissible() const override { return options_.dismissible == Dismissible::yes; }
  engine::Duration transitionDuration() const override { return options_.transitionDuration; }
  engine::Duration reverseTransitionDuration() const override { return options_.reverseTransitionDuration; }
  ViewRef buildPage(BuildContext& context) override;
  ViewRef buildTransitions(BuildContext& context, Animation<double>& animation, ViewRef child) override;

 private:
  Builder builder_;
  BottomSheetOptions options_;
};

template <class T = std::any>
[[nodiscard]] engine::Future<std::optional<T>> showModalBottomSheet(const BuildContext& context,
                                                                    ModalBottomSheetRoute::Builder builder,
                                                                    BottomSheetOptions options = {}) {
  NavigatorState& navigator = Navigator::of(context, options.navigator);
  return navigator.push<T>(std::make_shared<ModalBottomSheetRoute>(std::move(builder), std::move(options)));
}

}  // namespace toolkit
