// StationScreen: the page of one station ("/station/:id"), opened with the
// station's short URL or, without one, its id (`id`, the key every request,
// the share link and the delete use).
//
//   StationScreen{.id = "mix"}
//
// - Loads the station (StationsApi::get) and up to 100 of its quibs
//   (StationsApi::feed) together: at the start, on a pull and after a save
//   in the editor. The first load shows a spinner; an unsuccessful Get, or a
//   failed first load, shows "An error occurred…", which a pull retries; a
//   failed reload keeps the page.
// - A collapsing header (320 to 56) with up to four distinct covers of the
//   quibs (one picture, or a 2 × 2 collage for four) over their blurred
//   first picture, and the share (public stations), report (other people's)
//   and owner's menu (Edit, Delete) buttons; the name shows in the bar once
//   collapsed.
// - The name, the owner, the counts ("Private" with a lock when not public),
//   Subscribe or Subscribed (others' stations; signed out: the sign-in
//   sheet) or Edit (the owner's), and Play, which opens the station player
//   with the loaded quibs (disabled without quibs).
// - "Tuned to": the station's tags (with a title) and authors as chips; then
//   its quibs as cards whose taps play the station's list from that quib.
// - Delete (confirmed): back to the page below with true, or to "/stations"
//   when there is none; a refusal is told in an alert.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace quibs {

struct StationScreen : toolkit::StatefulView {
  std::string id;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
