// SettingsBody: the page of "/settings" (the shell's gear): one scrolling
// list of titled groups, each row showing the current value of a setting
// and following it as it changes.
//
//   SettingsBody{}
//
// - Account (signed in): Edit Profile.
// - Playback: the autoplay and shuffle switches, and the speed ("1.25x"),
//   chosen in a sheet of the offered speeds.
// - Application: the offered update (while one is offered), the push
//   notifications switch (for everyone; read from the service once per run
//   while signed in, put back when the service refuses a change), the
//   interface language (the language picker; choosing it re-words the
//   whole app at once), the theme (a sheet of System, Light and Dark), and
//   Report a problem.
// - Security (signed in): Devices, Blocked accounts, Log Out (confirmed,
//   local only, then the feed) and Delete Account (confirmed; a refusal is
//   told in an alert and the user stays; a deletion signs out, goes to the
//   feed and says so).
// - The legal footer with the version.
// Nothing follows a dialog or request that ends after the page went.
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct SettingsBody : toolkit::StatefulView {
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
