// SignInScreen: the welcome screen with the two ways to sign in. The page of
// "/signin", and what showLoginModal shows in a modal.
//
//   SignInScreen{}
//
// On the theme's page colour, in a column that scrolls when the window is
// too short and otherwise fills at least the height it is given (so the
// footer sits at the bottom), lifted by the on-screen keyboard, top to
// bottom: the logo (50 × 50, in the ink colour), welcome (28, bold),
// signin_hint (14, centred), "Sign in with Email or Phone" (a filled
// 56-high button with a mail icon) and "Sign in with Telegram" (the same,
// outlined, with the bot's mark), and the legal footer without its version
// line. The first button opens the sign-in sheet on its contact page, the
// second in bot mode (its code page). Keeps no state.
#pragma once

#include "signin/email_phone_sheet.h"
#include "toolkit/core/view.h"

namespace quibs {

struct SignInScreen : toolkit::StatelessView {
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;

  // Opens the sign-in sheet (emailPhoneSheet) with these flags through
  // showAppModal on a transparent background (the sheet draws its own) and
  // returns at once.
  static void showEmailPhoneBottomSheet(toolkit::BuildContext& context, EmailPhoneSheetFlags flags = {});
};

}  // namespace quibs
