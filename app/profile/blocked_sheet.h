// The blocked-accounts sheet: the users the signed-in user has blocked, each
// with a button that unblocks them. Loads once when it opens; a failed load
// shows the empty state, as an empty list does.
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

// The sheet's content, as the modal shows it.
toolkit::ViewRef blockedSheet();

// Opens the sheet with showAppModal (top corners 20 in the sheet form of a
// tall window, a dialog in a wide one) and returns at once.
void showBlockedSheet(toolkit::BuildContext& context);

}  // namespace quibs
