// StationEditScreen: the form that creates a station ("/stations/new") or
// edits one ("/stations/edit", with the whole StationsApi::get reply).
//
//   StationEditScreen{}                      // a new, private station
//   StationEditScreen{.station = reply}      // editing `reply`'s station
//
// - The name (trimmed; at least three UTF-16 code units), a Public switch
//   and three pickers, for tags, authors and quibs. Each picker searches the
//   service (five rows) with the empty text once it is shown, then 350 ms
//   after the last change of its field, or at once on Retry; it shows the
//   chosen entries first, in the order they were chosen, then the rows not
//   chosen yet, as chips that a tap chooses or lets go. Only the newest
//   search of a picker is shown. A failed search shows the error line with
//   Retry in that picker alone; an empty one with nothing chosen "Nothing
//   found".
// - Save refuses a short name, then a station with no tag, author or quib,
//   in alerts; otherwise it sends the station (StationsApi::create, or
//   update with the station's `id`), once at a time, and closes the page
//   with true when the service saved it. A refusal or a failed request is
//   told in an alert and the form keeps what was entered.
#pragma once

#include <memory>
#include <optional>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct StationEditScreen : toolkit::StatefulView {
  // The station being edited; none: a new one.
  std::optional<engine::Value> station;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
