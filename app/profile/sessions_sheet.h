// The devices sheet: the sessions the signed-in user is signed in with, one
// row per device, this app's own marked "This device"; any other can be
// signed out, or all others at once.
//
//   engine::unawaited(showSessionsSheet(context));
//
// Loads when it opens: the spinner, then the list, "No active sessions",
// or the failure with Retry (which loads again with the spinner). A pull
// loads again in place; a failed pull keeps the rows. Signing a session out
// asks first ("Log out on this device?") and removes every row of that
// session once the service agreed; signing all others out asks first too
// and then loads the list again with the spinner. Refusals and failures of
// either change nothing and say nothing. Nothing is kept once it closes.
#pragma once

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

// The sheet's content, as the modal shows it.
toolkit::ViewRef sessionsSheet();

// Opens the sheet with showAppModal (top corners 20 in the sheet form of a
// tall window, a dialog in a wide one); completes when it has closed.
[[nodiscard]] engine::Future<void> showSessionsSheet(toolkit::BuildContext& context);

}  // namespace quibs
