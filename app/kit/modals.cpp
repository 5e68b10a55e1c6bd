/*
 * Chooses the modal's form from the window's shape and builds its content. A wide window gets a
 * DialogRoute whose content comes from dialogContent; any other window gets a
 * ModalBottomSheetRoute filled by sheetContent. Both are pushed on the root navigator. Each route
 * receives a lambda holding copies of the builder and options, and calls it with its own context
 * to make the content. A set backgroundColor switches both paths from the LiquidGlass wrapper to a
 * plain coloured surface.
 */
#include "kit/modals.h"

#include "kit/glass.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/media_query.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kDialogMaxWidth = 480;
// Shared cap for both forms, as a fraction of the window height: 0.85 × 800 gives 680.
constexpr double kMaxHeightFactor = 0.85;
constexpr double kGlassDialogRadius = 24;
constexpr double kGlassSheetRadius = 20;
// The app theme's dialog and sheet shapes (the toolkit's theme has no slot
// for them): a dialog rounded 24 all round, a sheet 20 at the top.
constexpr BorderRadius kThemeDialogShape = BorderRadius::circular(24);
constexpr BorderRadius kThemeSheetShape{.topLeft = Radius::circular(20), .topRight = Radius::circular(20)};

bool isLandscape(BuildContext& context) {
  const Size window = MediaQuery::sizeOf(context);
  // A square window, with width equal to height, is not landscape and gets the sheet.
  return window.width > window.height;
}

ViewRef dialogContent(BuildContext& context, const AppModalBuilder& builder, const AppModalOptions& options) {
  // minWidth comes from a default Dialog, so only the upper bounds change; maxHeight follows the
  // current window.
  const BoxConstraints limits{.minWidth = Dialog{}.constraints.minWidth,
                              .maxWidth = kDialogMaxWidth,
                              .maxHeight = kMaxHeightFactor * MediaQuery::sizeOf(context).height};
  // An empty builder leaves content as a default ViewRef rather than calling an empty
  // std::function, which would throw.
  ViewRef content = builder ? builder(context) : ViewRef();
  if (options.backgroundColor) {
    return Dialog{.backgroundColor = options.backgroundColor,
                  .borderRadius = kThemeDialogShape,
                  .constraints = limits,
                  .clipBehavior = Clip::antiAlias,
                  .child = std::move(content)};
  }
  // Glass path: the dialog is transparent and flat, and clips with the same 24 radius as its
  // LiquidGlass, so both outlines coincide.
  return Dialog{.backgroundColor = Color::transparent(),
                .elevation = 0,
                .borderRadius = BorderRadius::circular(kGlassDialogRadius),
                .constraints = limits,
                .clipBehavior = Clip::antiAlias,
                .child = LiquidGlass{.borderRadius = BorderRadius::circular(kGlassDialogRadius),
                                     .variant = GlassVariant::regular,
                                     .opaque = true,
                                     .child = std::move(content)}};
}

ViewRef sheetContent(BuildContext& context, const AppModalBuilder& builder, const AppModalOptions& options) {
  ViewRef content = builder ? builder(context) : ViewRef();
  // With a colour, the sheet route supplies the surface, so the content goes back unwrapped,
  // without the SafeArea of the glass path.
  if (options.backgroundColor) return content;
  return LiquidGlass{.borderRadius = BorderRadius{.topLeft = Radius::circular(kGlassSheetRadius),
                                                  .topRight = Radius::circular(kGlassSheetRadius)},
                     .variant = GlassVariant::regular,
                     .opaque = true,
                     .child = SafeArea{.top = false, .child = std::move(content)}};
}

}  // namespace

engine::Future<std::any> showAppModalRoute(BuildContext& context, AppModalBuilder builder, AppModalOptions options) {
  NavigatorState& root = Navigator::of(context, NavigatorScope::root);
  if (isLandscape(context)) {
    return root.pushRoute(std::make_shared<DialogRoute>(
        [builder, options](BuildContext& inner) { return dialogContent(inner, builder, options); },
        DialogOptions{.navigator = NavigatorScope::root}));
  }
  // No colour means glass; this one flag picks the sheet's background, elevation and clip below.
  const bool glass = !options.backgroundColor;
  const BottomSheetOptions sheet{
      .backgroundColor = glass ? Color::transparent() : *options.backgroundColor,
      .elevation = glass ? 0.0 : BottomSheetOptions{}.elevation,
      .borderRadius = options.sheetShape.value_or(kThemeSheetShape),
      .clipBehavior = glass ? Clip::antiAlias : Clip::none,
      .scrollControl = ScrollControl::yes,
      .maxHeightFactor = kMaxHeightFactor,
      .navigator = NavigatorScope::root,
  };
  return root.pushRoute(std::make_shared<ModalBottomSheetRoute>(
      [builder, options](BuildContext& inner) { return sheetContent(inner, builder, options); }, sheet));
}

ViewRef sheetHandle(Color color) {
  return SizedBox{.width = 40,
                  .height = 4,
                  .child = DecoratedBox{.decoration = {.color = color, .borderRadius = BorderRadius::circular(2)}}};
}

}  // namespace quibs
