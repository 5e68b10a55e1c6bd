// FeedModePill: the small glass control that shows the home feed's mode and
// opens the menu that changes it.
//
//   FeedModePill{.alwaysShow = true}    // the shell's compact top bar
//   FeedModePill{.alwaysShow = false}   // the home feed's wide layout
//
// Eligible (a user is signed in and FeedModeController::hasSubscriptions):
// the label of the present mode and an expand-more arrow; a tap anywhere on
// it (or Enter / Space once focused) opens an AppContextMenu 240 wide with
// the three modes in order, each with its icon, the present one with a check
// mark instead; choosing one calls FeedModeController::set.
// Not eligible: with alwaysShow a plain pill reading S::feed_mode_mixed
// ("Feed"), no arrow, menu or tap; without it nothing (a box of no size).
//
// The pill is a clear LiquidGlass, 36 high and fully rounded; the label is
// one line, scaled down when the space is short. It rebuilds on sign-in and
// sign-out (the AuthState above it), when hasSubscriptions changes and,
// while eligible, when the mode changes. Keeps no state of its own.
#pragma once

#include <memory>
#include <string>

#include "feed/feed_mode_controller.h"
#include "toolkit/core/view.h"

namespace quibs {

class AuthState;
class FeedModeController;
class S;

struct FeedModePill : toolkit::StatefulView {
  bool alwaysShow = false;
  toolkit::Key key;

  // Signed in, and the service reported subscriptions.
  [[nodiscard]] static bool eligible(const AuthState& auth, const FeedModeController& modes);
  // feed_mode_mixed, feed_mode_subscriptions or feed_mode_recommendations.
  [[nodiscard]] static std::string label(const S& s, FeedMode mode);

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
