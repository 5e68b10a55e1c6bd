// showLoginModal: the sign-in gate. Every action that needs a signed-in user
// calls it when nobody is signed in.
//
//   if (!read<AuthState>(context).isLoggedIn()) return engine::unawaited(showLoginModal(context));
//
// Shows SignInScreen with showAppModal on a transparent background (the
// screen paints its own page colour, rounded 24 like the modal): a dialog
// at most 480 wide in a wide window, else a bottom sheet; both at most 0.85
// of the window's height. ModalState is raised while it is open. Completes
// when the modal has closed and reports nothing back; a completed sign-in
// closes it.
#pragma once

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

[[nodiscard]] engine::Future<void> showLoginModal(toolkit::BuildContext& context);

}  // namespace quibs
