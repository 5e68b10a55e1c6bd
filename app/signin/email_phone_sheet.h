// The sign-in sheet: a one-time code by e-mail or telephone (or from the
// sign-in bot), and the short registration of a contact that has no account
// yet. Three pages in a pager that only the sheet turns (350 ms,
// ease-in-out): 0 the contact page, 1 the code page, 2 the registration
// page; nothing of it survives between two openings.
//
//   showAppModal(context, [](BuildContext&) { return emailPhoneSheet(); },
//                {.backgroundColor = Color::transparent()});
//
// Frame (rebuilt on every change; the window is wide when wider than tall):
// - the height limit is 0.85 × the window's height less the on-screen
//   keyboard, never below 0;
// - wide: 12 of space over the pager, whose height is the measured height
//   of the page in view, or min(0.6 × window height, 460) until that page
//   has been measured, clamped to 0 … the limit and animated over 250 ms
//   (ease-in-out); all four corners rounded 24; no room for the keyboard;
// - narrow: a grab handle (40 × 4) over the pager filling the rest, the
//   sheet 0.45 × the window's height (clamped to 0 … the limit), top
//   corners rounded 24, lifted by the keyboard;
// - on the theme's page colour. Each page scrolls when it is taller than
//   the pager; the page counted as in view is the one nearest to the
//   pager's position.
//
// Contact page: the choice of e-mail or phone, the contact field, Continue
// (User/SignIn; busy while it runs), and under it the fixed-English input
// errors ("Please enter email", "Invalid phone format", …); refusals and
// failures show as alerts (otp_unavailable_method, too_many_attempts,
// invalid_email_format / invalid_phone_format, error_occurred). A code sent
// turns to the code page, which gets the keyboard focus 400 ms after it
// arrived.
//
// Code page: the six-digit code (sent on its sixth digit, or by Verify;
// User/VerifyCode, then a second's pause before the answer is acted on),
// Resend OTP, and the error line "Error: <failure>" when the request
// failed. A returning user is signed in (AuthState::login) while the router
// goes to "/<username>"; a new contact turns to the registration page.
//
// Registration page: avatar (the system's image picker), display name and
// "@user name" (its "@" always in front), Finish registration
// (User/FinishRegistration, an upload with "avatar.jpg" when a picture was
// chosen); refusals in the shared error line.
//
// A completed sign-in stores the session through AuthState::login, then
// (if the sheet is still shown) closes every route above the first one on
// its navigator and greets the user (welcome_new_user or welcome_back).
//
// Bot mode (startOnOtp and telegramMode): the contact page is an empty box,
// the sheet turns to the code page right after its first frame (no back
// arrow, no resend), the hint's tap opens the sign-in bot with the system,
// and the code is sent with "telegram" as recipient and session token.
#pragma once

#include "toolkit/core/view.h"

namespace quibs {

struct EmailPhoneSheetFlags {
  // Open on the code page.
  bool startOnOtp = false;
  // The code comes from the sign-in bot.
  bool telegramMode = false;
};

// The sheet's content, as the modal shows it.
[[nodiscard]] toolkit::ViewRef emailPhoneSheet(EmailPhoneSheetFlags flags = {});

}  // namespace quibs
