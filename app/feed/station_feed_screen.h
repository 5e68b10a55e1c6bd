// StationFeedScreen: the full-screen player of one station's quibs, the
// page of "/station/:id/play" (stationPlayerInputs reads its inputs).
//
//   StationFeedScreen{.id = "s7", .quibs = handedOver, .initialIndex = 2}
//
// Its list is `quibs` when the opener handed them over (shown at once,
// without a request); otherwise it asks the service once for the station's
// quibs (StationsApi::feed: station_id, limit 20, page 1) on the ApiHandler
// of the app's scope, and never for a further page. Until the answer is
// there it shows a centred spinner; then:
// - quibs: the feed pager (QuibsFeed) over them on the shared player
//   (AudioService::player()), starting at `initialIndex` (the pager clamps
//   it to the playable quibs: beyond the end is the last one), with
//   pull-to-refresh, no load-more and `from` "/station/<id>", keyed by the
//   quibs' ids joined with ",". A list in which no quib has a file still
//   shows the pager, which then has no pages.
// - none: the empty state (AppEmptyState) titled "This station has no
//   quibs yet…";
// - a failed request: the failed state (AppFailedState) with "An error
//   occurred. Please try again later." and its retry;
// both in a pull-to-refresh message.
// A pull always loads from the service, also when the quibs came with the
// address, and shows the new list when it arrives; a failed reload leaves
// the screen as it was. What arrives after the screen has gone is dropped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct StationFeedScreen : toolkit::StatefulView {
  std::string id;
  // The QuibRecord maps handed over with the address; none: load them.
  std::optional<std::vector<engine::Value>> quibs;
  // The position among the playable quibs to show first.
  int initialIndex = 0;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
