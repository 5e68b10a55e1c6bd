// showInAppNotification: a banner that slides in at the top of the window to
// tell the user of something that just arrived, above the shell and any open
// sheet, and goes by itself.
//
//   showInAppNotification({.title = "Ann", .body = "Liked your quib", .onTap = openList});
//
// The banner goes into the overlay of the root navigator (rootNavigatorKey);
// without one (no app on screen yet) nothing shows. Each call shows its own
// banner; a second one shown while the first is up lies on top of it at the
// same place.
//
// Placement: 8 below the top safe inset and 12 from the end edge; from the
// start edge 276 in the shell's wide layout (window width at least 900 and
// greater than its height: beside the side bar, which sits at the start),
// else 12.
//
// Card (probeKey("notification_banner.card")): an opaque glass card,
// radius 20, padding 16 across and 14 down, casting the floating shadow: a
// 40 px circle (ink at alpha 0.12) with a 22 px bell outline, 12 px gap, the
// title (15 px, weight 600, one line, ellipsis, in the direction of its
// own first letter) and, when the body is not
// empty, 2 px below it the body (13 px, ink at alpha 0.7, up to two lines,
// ellipsis).
//
// Life:
// - It slides down from 1.4 times its own height above its place in
//   kBannerSlide (ease-out cubic) and closes by itself kBannerStay after it
//   was shown.
// - Closing slides it back up in kBannerSlide (ease-in cubic), then takes it
//   out; it closes at most once, and not after it was taken out.
// - A tap anywhere on the card runs onTap, then closes it (a tap while it
//   already slides away runs onTap and lets that slide finish).
// - Swiped up it is thrown out and taken out at once, without the closing
//   slide; its timer then does nothing.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace quibs {

inline constexpr auto kBannerSlide = std::chrono::milliseconds(280);
inline constexpr auto kBannerStay = std::chrono::seconds(4);

struct InAppNotification {
  std::string title;
  // Empty: the title alone.
  std::string body;
  // Runs on a tap, before the banner closes; may be empty.
  std::function<void()> onTap;
};

void showInAppNotification(InAppNotification notification);

}  // namespace quibs
