// Alert and showAlert: a short notice card near the top of the window that
// goes by itself.
//
//   co_await showAlert(context, AppIcons::check, s.saved());
//   unawaited(showAlert(context, AppIcons::speed, "1.5×", std::chrono::seconds(1)));
//
// showAlert puts the card into the overlay nearest to `context`: from a
// screen inside the shell that is the shell's overlay (below open sheets
// and dialogs); from content inside a sheet or dialog, the root overlay
// above it. One alert shows at a time, app-wide: a new one removes the one
// on screen at once (the AlertSlot provided above the overlay, one for the
// run). The card stays `duration` (whole milliseconds) and the
// future completes then; an alert replaced before its time leaves the slot
// to the newer one. Without an overlay above `context` nothing shows and
// the future completes at once.
//
// Placement, by the shell's wide rule (window width at least 900 and
// greater than its height): wide, 280 from the start edge (beside the side
// bar, which stands at the start: the right in right-to-left languages) and
// top = the top safe inset + 16; otherwise 16 from the start and top = the
// top inset + 72 (below the 64 px top bar, plus 8). Always 16 from the end
// edge.
//
// The card: an opaque regular LiquidGlass rounded AppStyle::borderL that
// casts AppStyle::floatingShadow, holding in a row the icon and the message
// in the ink colour (16 px, weight 600, as many lines as it needs). No
// animation, no tap action.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/future.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace toolkit {
class OverlayEntry;
class OverlayState;
}  // namespace toolkit

namespace quibs {

// The one alert on screen, app-wide: the root makes one for the run
// (AppServices) and AppScope provides it above every overlay.
struct AlertSlot {
  // The alert showing; its overlay holds it while it shows.
  std::weak_ptr<toolkit::OverlayEntry> shown;
};

struct Alert : toolkit::StatelessView {
  std::string message;
  toolkit::IconData icon;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

inline constexpr auto kAlertDuration = std::chrono::milliseconds(2500);

[[nodiscard]] engine::Future<void> showAlert(toolkit::BuildContext& context, toolkit::IconData icon,
                                             std::string message, engine::Duration duration = kAlertDuration);
// The same in `overlay` (none: nothing shows), for a notice of the whole app
// that no screen's context stands behind (the root navigator's overlay).
[[nodiscard]] engine::Future<void> showAlert(toolkit::OverlayState* overlay, toolkit::IconData icon,
                                             std::string message, engine::Duration duration = kAlertDuration);

// The end of a sheet that sent something and closes with the answer: closes
// the sheet or dialog around `context` and shows the alert over what lies
// beneath it. A sheet the user already closed while the request ran shows
// nothing. Does not wait for the alert.
void closeModalWithAlert(toolkit::BuildContext& context, toolkit::IconData icon, std::string message);

}  // namespace quibs
