// showAppModal: any content above the current screen, as a bottom sheet in
// a tall window or as a centred dialog in a wide one, in the glass look
// unless the caller gives a colour.
//
//   std::optional<std::string> code = co_await showAppModal<std::string>(
//       context, [](BuildContext&) -> ViewRef { return Picker{}; });
//   // the content closes itself with Navigator::of(context).pop(code)
//
// - Form: landscape (wider than tall) → a dialog on the root navigator, at
//   most 480 wide and 0.85 × the window's height, over the toolkit's dim;
//   portrait or square → a scroll-controlled bottom sheet on the root
//   navigator, sized to its content up to 0.85 × the window's height, that
//   can be dragged down. Both sit above the shell and the mini player.
// - Look: without `backgroundColor`, glass: the dialog's content sits in an
//   opaque regular LiquidGlass rounded 24 on a transparent dialog without
//   elevation; the sheet's content sits in a safe area (sides and bottom)
//   in an opaque regular LiquidGlass rounded 20 at the top, on a transparent
//   sheet without elevation. With a colour: a bare dialog or sheet of that
//   colour with the usual elevation, the content as the builder made it
//   (a fully transparent colour: content that draws its own surface).
// - `sheetShape`: the sheet's outline (default: top corners 20); the dialog
//   ignores it.
// - Completes with what the content pops with (as a T), or none when the
//   user dismisses it: a tap on the dimmed area, Escape, or (a sheet) a drag
//   down. It neither sets the modal-state flag nor makes room for an
//   on-screen keyboard.
#pragma once

#include <any>
#include <functional>
#include <optional>

#include "engine/async/future.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/navigation/route.h"
#include "toolkit/paint/border_radius.h"

namespace quibs {

struct AppModalOptions {
  std::optional<toolkit::Color> backgroundColor;
  std::optional<toolkit::BorderRadius> sheetShape;
};

using AppModalBuilder = std::function<toolkit::ViewRef(toolkit::BuildContext&)>;

// The untyped form: the route's result as it was popped.
[[nodiscard]] engine::Future<std::any> showAppModalRoute(toolkit::BuildContext& context, AppModalBuilder builder,
                                                         AppModalOptions options = {});

// The drag handle at the top of a sheet's content: a 40 × 4 bar rounded 2,
// in `color` (each sheet gives its ink's shade).
[[nodiscard]] toolkit::ViewRef sheetHandle(toolkit::Color color);

template <class T = std::any>
[[nodiscard]] engine::Future<std::optional<T>> showAppModal(toolkit::BuildContext& context, AppModalBuilder builder,
                                                            AppModalOptions options = {}) {
  return toolkit::typedResult<T>(showAppModalRoute(context, std::move(builder), options));
}

}  // namespace quibs
