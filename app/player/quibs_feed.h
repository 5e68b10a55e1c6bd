// QuibsFeed: the vertical, full-screen pager of quibs that plays as it
// turns. Every page is the player page (AudioPlayerWidget) of one playable
// quib (a usable "file_url": playableQuibs), and the shared player plays
// the same list: turning to a page makes the player go there (and play,
// with autoplay on); when the player moves on by itself (an item ended,
// next or previous, a new shuffle order) the pager turns to the player's
// item.
//
//   QuibsFeed{.quibs = list, .player = &read<AudioService>(context).player(),
//             .onLoadMore = [this] { return nextPage(); },
//             .onRefresh = [this] { return reload(); },
//             .key = Key(queueSignatureOf(*list))}
//
// The pager takes no new parameters while it lives: a host that shows
// another list in the same place gives it another key.
//
// - Start: the first page is `initialIndex` clamped to the playable quibs.
//   After the first frame the pager binds the player once: a player that
//   already holds exactly these quibs (media ids equal to their ids, in
//   order) and is not idle is taken over as it is (nothing stopped or
//   reloaded; the list is published and the pager turns to the player's
//   item); otherwise the queue is replaced through AudioService's job chain
//   under the generation rule (stop, load at the page shown with a new
//   ForwardOnlyShuffleOrder, write the queue's signature, publish, seek to
//   the page shown by then, apply speed, shuffle and autoplay).
// - Turning a page seeks the player to the start of that item through the
//   chain (only the latest turn acts, only while the player holds this list)
//   and plays it when autoplay is on. Following the player animates 300 ms
//   (ease-in-out) at speeds up to 1.0 and jumps above; never during the
//   user's drag (the end of the scroll catches up) or while its own seek
//   runs. With shuffle on, the pages come in the player's shuffle order when
//   it has one entry per quib; the page on screen stays in view when the
//   order changes.
// - Back on top (a sheet or a page above went) while another list, loaded
//   after this pager started, plays: the player starts again on this list
//   from the page shown, as a new pager would (what the pages show is what
//   plays).
// - Turning to one of the last three pages asks `onLoadMore` (one request
//   at a time); quibs without a usable file or already in the list are
//   dropped, the rest are appended to the pages and, while the player plays
//   this list, to the player's queue; with shuffle on, the pages follow the
//   player's order again once the appended quibs have pages.
// - Turning: a swipe, a mouse drag, the wheel, and the keys Down and Page
//   Down (next), Up and Page Up (previous). The pager takes the keyboard
//   focus when it is shown and whenever it is on top again; the wide player
//   page inside it takes it first for its own keys.
// - A quib that has been current and playing for 5 s is reported as played
//   (Quibs/Played) once per run (AudioService::reportedPlays), whichever
//   pager shows it; a paused player
//   is checked again every 5 s; a failed report lets it be reported later.
// - With `onRefresh`, the pages sit in AppRefresh: the page view's own pull
//   on the first page, or a press that moves 120 px down (at least twice as
//   far down as sideways) on the first page at rest, refreshes once per
//   press; not once a list inside the page has been scrolled in that press.
// - While it is shown every change of the speed setting reaches the player.
//
// `onQuibChanged` hears each quib that becomes current with its position
// in the playable list. `updatesTitle` and `from` are accepted from the
// hosts and change nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/audio/audio_service.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct QuibsFeed : toolkit::StatefulView {
  // The host's list of QuibRecord maps (shared, never changed by the pager).
  QuibList quibs;
  // Not owned, never null: the shared player, which outlives the pager.
  engine::AudioPlayer* player = nullptr;
  // The position among the playable quibs to show first (clamped).
  int initialIndex = 0;
  std::function<void(const engine::Value& quib, int position)> onQuibChanged;
  // The next quibs (an empty list when there are no more).
  std::function<engine::Future<std::vector<engine::Value>>()> onLoadMore;
  // Given: pull-to-refresh runs it until its future completes.
  std::function<engine::Future<void>()> onRefresh;
  bool updatesTitle = true;
  std::optional<std::string> from;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;

  // The page of the quib with `id` (probe key), for tests and the gallery.
  [[nodiscard]] static toolkit::Key pageKey(const std::string& id);
};

}  // namespace quibs
