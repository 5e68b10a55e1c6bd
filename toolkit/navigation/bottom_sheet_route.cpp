/*
 * A modal route that shows a BottomSheet driven by the route's own animation controller, so
 * dragging the sheet changes the same value that animates it in and out. buildTransitions places
 * the page through SheetLayout, using that value, the height cap from maxHeightFactor and the
 * device pixel ratio. The sheet's onClosing pops the route.
 */
#include "toolkit/navigation/bottom_sheet_route.h"

#include "sheet_layout.h"
#include "toolkit/core/builder.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

ModalBottomSheetRoute::ModalBottomSheetRoute(Builder builder, BottomSheetOptions options)
    : ModalRoute(options.settings), builder_(std::move(builder)), options_(std::move(options)) {}

double ModalBottomSheetRoute::maxHeightFactor() const {
  if (options_.maxHeightFactor) return *options_.maxHeightFactor;
  // An explicit factor wins; otherwise the cap is 1.0 with scroll control and 9/16 without.
  return options_.scrollControl == ScrollControl::yes ? 1.0 : 9.0 / 16.0;
}

std::optional<Color> ModalBottomSheetRoute::barrierColor() const {
  // Always returns a value: transparent when none was given.
  return options_.barrierColor.value_or(Color::transparent());
}

ViewRef ModalBottomSheetRoute::buildPage(BuildContext&) {
  // A copy, so the nested builder closure holds its own builder rather than reaching back into
  // this route.
  auto builder = builder_;
  return BottomSheet{.controller = &controller(),
                     .onClosing =
                         [this] {
                           // Pops only if this route is still the current one; otherwise the close
                           // does nothing here.
                           if (isCurrent()) navigator()->pop();
                         },
                     .drag = options_.drag,
                     .backgroundColor = options_.backgroundColor,
                     .elevation = options_.elevation,
                     .borderRadius = options_.borderRadius,
                     .clipBehavior = options_.clipBehavior,
                     .child = toolkit::Builder{.builder = [builder](BuildContext& context) {
                       // An empty builder gives an empty ViewRef as the sheet's child.
                       return builder ? builder(context) : ViewRef();
                     }}};
}

ViewRef ModalBottomSheetRoute::buildTransitions(BuildContext& context, Animation<double>& animation, ViewRef child) {
  // Linear, so a dragged sheet follows the pointer exactly (to the nearest
  // device pixel while it moves).
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  // Pixel ratio 0 is passed when no MediaQuery is found.
  return SheetLayout{.progress = animation.value(),
                     .maxHeightFactor = maxHeightFactor(),
                     .constraints = options_.constraints,
                     .pixelRatio = media ? media->devicePixelRatio : 0.0,
                     .child = std::move(child)};
}

}  // namespace toolkit
