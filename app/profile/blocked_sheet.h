// The blocked-accounts sheet: the users the signed-in user has blocked, each
// with a button that unblocks them. Loads once when it opens; a failed load
// shows the failed state, whose retry loads anew. An unblock in flight
// disables its row's button, so two quick taps send one request.
#pragma once

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

// The sheet's content, as the modal shows it.
toolkit::ViewRef blockedSheet();

// Opens the sheet with showAppModal (top corners 20 in the sheet form of a
// tall window, a dialog in a wide one); completes when it has closed.
[[nodiscard]] engine::Future<void> showBlockedSheet(toolkit::BuildContext& context);

}  // namespace quibs
